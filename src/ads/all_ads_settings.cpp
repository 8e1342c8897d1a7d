// The ad manager's life: registration, the start-up quality step, the memory-gated
// requests, and the frame that brings the networks' notifications onto the main loop.
#include "ads/all_ads_settings.h"

#include <fmt/format.h>

#include <exception>
#include <type_traits>

#include "ads/ad_mailbox.h"
#include "engine/engine.h"
#include "engine/ui/render_model.h"
#include "services/services.h"

namespace curbside {

namespace {

// What the ad manager keeps for a whole run.
struct AdRunState {
  // The one registered manager. awake sets it, and later copies find it through Instance() and
  // remove themselves.
  Ref<AllAdsSettings> instance;
  bool interstitialOnceShown = false;
};

// Memory gates, in MB of system memory.
constexpr int kNoAdsAtOrBelow = 600;
// Both gates are strict: 600 MB requests nothing, 601 MB gets banners and interstitials, 1200 MB
// still has no rewarded ad, and 1201 MB adds it along with the video network.
constexpr int kRewardedAbove = 1200;
// The start-up quality step.
constexpr int kSmallDeviceBelow = 1200;
// Inclusive, unlike the limit above: 1199 MB is small, 1200 to 2048 MB is middle, and from 2049 MB
// the device's settings are left alone.
constexpr int kMidDeviceUpTo = 2048;

}  // namespace

// mailbox_ must be declared before videoListener_ in the class: members are initialized in
// declaration order, and the listener takes its share of the mailbox here.
AllAdsSettings::AllAdsSettings()
    : mailbox_(std::make_shared<AdMailbox>()), videoListener_(makeVideoListener(mailbox_)) {}

AllAdsSettings::~AllAdsSettings() = default;

// Null when the run has no ad state yet or no manager is registered, so callers must check.
AllAdsSettings* AllAdsSettings::Instance() {
  const AdRunState* run = currentRunState<AdRunState>();
  return run ? run->instance.get() : nullptr;
}

// Returns a reference so callers can set the flag in place. Needs a current engine, unlike
// Instance(), which copes with absent state.
bool& AllAdsSettings::isInterstitalonceShown() {
  return Engine::current().run().get<AdRunState>().interstitialOnceShown;
}

DependencyStatus AllAdsSettings::dependencyStatus() const {
  return mailbox_->dependencyStatus.load();
}

// Turns a handler into a callback the display network may call from any thread. It captures the
// mailbox, not the manager, so a late call never touches a destroyed object. The arguments are
// copied into the queued handler, because the network's references need not outlive the callback;
// update() later supplies the manager.
template <class... A>
std::function<void(const A&...)> AllAdsSettings::relay(
    void (AllAdsSettings::*handler)(const A&...)) {
  return [box = mailbox_, handler](const A&... args) {
    box->push(AdMailbox::Display,
              [handler, args...](AllAdsSettings& self) { (self.*handler)(args...); });
  };
}

void AllAdsSettings::traceCall(std::string_view call) { engine().emit("ad", call); }

// The switch has no default, so a compiler can warn when a kind is added; Rewarded leaves it to
// reach the final return, which gives every path a value.
const std::string& AllAdsSettings::unitIdOf(AdKind kind) const {
  switch (kind) {
    case AdKind::Banner:
      return BannerAdUnitId;
    case AdKind::Rect:
      return RectBannerAdUnitId;
    case AdKind::Interstitial:
      return interstitialAdUnitId;
    case AdKind::Splash:
      return interstitialAdUnitIdSplash;
    case AdKind::Rewarded:
      break;
  }
  return rewardedAdUnitId;
}

// Banner kinds put their position between the kind and the unit id; full-screen kinds have none.
// The position comes from placeOf, so it has to be stored before the call is traced. An empty unit
// id adds nothing, not even a space.
void AllAdsSettings::traceDisplayCall(std::string_view verb, AdKind kind) {
  std::string line = fmt::format("display {} {}", verb, adKindName(kind));
  if (kind == AdKind::Banner || kind == AdKind::Rect)
    line += fmt::format(" {}", adPositionName(placeOf(kind)));
  if (const std::string& unit = unitIdOf(kind); !unit.empty()) line += " " + unit;
  traceCall(line);
}

void AllAdsSettings::showLog(std::string_view line) {
  if (isShowLogs) engine().log(LogLevel::Info, line);
}

// ---------------------------------------------------------------- creation and start

void AllAdsSettings::awake() {
  // Replaces whatever value the scene held; the test ids below and the video network's test mode
  // both follow from it.
  isTestAds = engine().device().debugBuild;
  if (Instance()) {
    // A scene holding a copy was loaded again: the registered one stays.
    engine().destroy(gameObject());
    // The copy must stop before registering. Its start() may still run, hence the second check
    // there.
    return;
  }
  engine().run().get<AdRunState>().instance = this;
  engine().keepAcrossLoads(gameObject());

  // Has to happen before start(), because the requests read the unit ids when they create their
  // ads. Both banners share one test unit, as do the two interstitials.
  if (isTestAds) {
    appId = display_test_ids::kAppId;
    BannerAdUnitId = RectBannerAdUnitId = display_test_ids::kBannerUnit;
    interstitialAdUnitId = interstitialAdUnitIdSplash = display_test_ids::kInterstitialUnit;
    rewardedAdUnitId = display_test_ids::kRewardedUnit;
  }

  // One try covers both services: if the display network throws, analytics is not started, but
  // awake still returns normally and start() can follow.
  try {
    if (auto display = services(engine()).displayAds) {
      traceCall("display init");
      display->initialize([](const AdInitStatus&) {});  // nothing waits for it
    }
    AnalyticsInitilization();
  } catch (const std::exception& e) {
    showLog(fmt::format("Exception Generated{}", e.what()));
  } catch (...) {
    showLog("Exception Generated");  // nothing escapes, even what carries no text
  }
}

void AllAdsSettings::start() {
  if (Instance() != this) return;  // a copy on its way out
  applyStartupQuality();
  initLoadingADs();
}

// For example, 1000 MB gets 854x480 full screen with texture limit 3, 1500 MB keeps its screen but
// gets limit 2 and no pixel lights, and 3000 MB is unchanged.
void AllAdsSettings::applyStartupQuality() {
  Device& d = engine().device();
  int memory = d.systemMemoryMB;
  if (memory < kSmallDeviceBelow) {
    d.masterTextureLimit = 3;  // one eighth of full size
    d.pixelLightCount = 0;
    d.screenWidth = 854;
    d.screenHeight = 480;
    d.fullScreen = true;
    // This is 16:9, while 854/480 is about 1.779. There may be no camera below this object, in
    // which case nothing is set.
    if (auto* camera = getComponentInChildren<Camera>()) camera->aspect = 1.7777778f;
  } else if (memory <= kMidDeviceUpTo) {
    d.masterTextureLimit = 2;  // one quarter
    d.pixelLightCount = 0;
  }
}

void AllAdsSettings::update() {
  // Settling first makes the handled set depend on the clock alone, not on thread timing.
  Services& s = services(engine());
  if (s.displayAds) s.displayAds->settle();
  if (s.videoAds) s.videoAds->settle();
  if (s.analytics) s.analytics->settle();
  // take() empties the mailbox in one go, so whatever arrives afterwards waits for the next frame.
  for (auto& handler : mailbox_->take()) {
    // The handler runs after this call, when the manager may be gone; the Ref then yields null and
    // the notification is dropped.
    engine().post([self = Ref<AllAdsSettings>(this), handler = std::move(handler)] {
      if (AllAdsSettings* manager = self.get()) handler(*manager);
    });
  }
}

// ---------------------------------------------------------------- requests

void AllAdsSettings::initLoadingADs() {
  if (requestingLoadingAdsOnce) return;
  if (engine().device().systemMemoryMB > kNoAdsAtOrBelow) {
    RequestSplashInterstitialAd();
    RequestBannerAd(bannerAdPosition);
  }
  // Set even when memory was too low, so a 600 MB device does not try again on a later call.
  requestingLoadingAdsOnce = true;
}

void AllAdsSettings::initMainMenuADs() {
  if (requestingMainMenuAdsOnce) return;
  int memory = engine().device().systemMemoryMB;
  if (memory > kNoAdsAtOrBelow) {
    RequestRectBannerAd(RectBannerAdPosition);
    RequestInterstitialAd2();
  }
  // At 1000 MB this is skipped, so the video network is never initialized here and the chains use
  // display ads alone.
  if (memory > kRewardedAbove) {
    RequestRewardedAd();
    if (auto video = services(engine()).videoAds) {
      traceCall("video init");
      video->initialize(videoNetGameId, isTestAds, videoListener_);
    }
  }
  requestingMainMenuAdsOnce = true;
}

AdRequest AllAdsSettings::CreateAdRequest() { return AdRequestBuilder().build(); }

// The common path of every display ad request. Without a display network it returns before make
// runs, so the old ad and the stored positions stay as they were. Otherwise it replaces the
// handle, subscribes, and loads.
template <class Ad, class Events, class Make>
void AllAdsSettings::request(std::shared_ptr<Ad>& ad, AdKind kind, bool destroyOld, Make&& make,
                             Events events) {
  auto display = services(engine()).displayAds;
  if (!display) return;
  if (ad && destroyOld) {
    // Traced while the old ad is still held and before make() stores a new position.
    traceDisplayCall("destroy", kind);
    ad->destroy();
  }
  ad = make(*display);
  // Subscribing before loadAd means that even an immediate result finds its callbacks in place.
  ad->subscribe(std::move(events));
  traceDisplayCall("load", kind);
  ad->loadAd(CreateAdRequest());
  // Decided at compile time, so the hide call is built for banners only.
  if constexpr (std::is_same_v<Ad, BannerView>) {
    // Hidden until a screen asks for it: the banner must not appear when its content arrives.
    traceDisplayCall("hide", kind);
    ad->hide();
  }
}

void AllAdsSettings::RequestBannerAd(AdPosition position) {
  request(
      bannerView, AdKind::Banner, true,
      [&](DisplayAdNetwork& d) {
        // Stored before request() traces the load, so that line can name the new position; the
        // setting also remembers it for later.
        bannerAdPosition = position;
        bannerAt_ = position;
        return d.createBanner(BannerAdUnitId, kStandardBanner, position);
      },
      BannerEvents{.loaded = relay(&AllAdsSettings::OnBannerAdLoaded),
                   .failedToLoad = relay(&AllAdsSettings::OnBannerAdFailedToLoad)});
}

void AllAdsSettings::RequestRectBannerAd(AdPosition position) {
  request(
      RectBannerView, AdKind::Rect, true,
      [&](DisplayAdNetwork& d) {
        RectBannerAdPosition = position;
        rectAt_ = position;
        return d.createBanner(RectBannerAdUnitId, kMediumRectangle, position);
      },
      BannerEvents{.loaded = relay(&AllAdsSettings::OnRectBannerAdLoaded),
                   .failedToLoad = relay(&AllAdsSettings::OnRectBannerAdFailedToLoad)});
}

void AllAdsSettings::RequestInterstitialAd2() {
  FullScreenEvents events;
  events.loaded = relay(&AllAdsSettings::OnInterstitialAdLoaded);
  events.failedToLoad = relay(&AllAdsSettings::OnInterstitialAdFailedToLoad);
  // The close handler calls this method again, which keeps one interstitial on order after each
  // showing.
  events.closed = relay(&AllAdsSettings::OnInterstitialAdClosed);
  request(
      interstitial, AdKind::Interstitial, true,
      [&](DisplayAdNetwork& d) {
        return d.createInterstitial(interstitialAdUnitId, AdKind::Interstitial);
      },
      std::move(events));
}

// Has its own handle and handlers, so closing the splash never triggers the main interstitial's
// replacement.
void AllAdsSettings::RequestSplashInterstitialAd() {
  FullScreenEvents events;
  events.loaded = relay(&AllAdsSettings::OnInterstitialAdLoadedSplash);
  events.failedToLoad = relay(&AllAdsSettings::OnInterstitialAdFailedToLoadSplash);
  events.closed = relay(&AllAdsSettings::OnInterstitialAdClosedSplash);
  request(
      interstitialSplash, AdKind::Splash, true,
      [&](DisplayAdNetwork& d) {
        return d.createInterstitial(interstitialAdUnitIdSplash, AdKind::Splash);
      },
      std::move(events));
}

void AllAdsSettings::RequestRewardedAd() {
  FullScreenEvents events;
  events.loaded = relay(&AllAdsSettings::onRewardedAdLoaded);
  events.failedToShow = relay(&AllAdsSettings::onRewardedAdFailedToShow);
  events.earnedReward = relay(&AllAdsSettings::onUserEarnedReward);
  events.closed = relay(&AllAdsSettings::onRewardedAdClosed);
  // The old one is dropped, not destroyed; its failed loads are not listened to.
  request(
      rewardedAd, AdKind::Rewarded, false,
      [&](DisplayAdNetwork& d) { return d.createRewarded(rewardedAdUnitId); }, std::move(events));
}

// The outcome comes back through the listener, as OnVideoNetAdLoaded or OnVideoNetFailedToLoad.
void AllAdsSettings::loadVideo(const std::string& placementId) {
  auto video = services(engine()).videoAds;
  if (!video) return;
  traceCall("video load " + placementId);
  video->load(placementId, videoListener_);
}

// Call only after videoReady() has passed: unlike loadVideo, this uses the service without testing
// for null.
void AllAdsSettings::showVideo(const std::string& placementId) {
  traceCall("video show " + placementId);
  services(engine()).videoAds->show(placementId, videoListener_);
}

}  // namespace curbside
