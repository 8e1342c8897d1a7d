// The ad manager's life: registration, the start-up quality step, the memory-gated
// requests, and the frame that brings the networks' notifications onto the main loop.
#include "ads/all_ads_settings.h"

#include <fmt/format.h>

#include <exception>

#include "ads/ad_mailbox.h"
#include "engine/engine.h"
#include "engine/ui/render_model.h"

namespace curbside {

namespace {

Ref<AllAdsSettings> gInstance;

// Memory gates, in MB of system memory.
constexpr int kNoAdsAtOrBelow = 600;
constexpr int kRewardedAbove = 1200;
// The start-up quality step.
constexpr int kSmallDeviceBelow = 1200;
constexpr int kMidDeviceUpTo = 2048;

}  // namespace

bool AllAdsSettings::isInterstitalonceShown = false;

AllAdsSettings::AllAdsSettings()
    : mailbox_(std::make_shared<AdMailbox>()), videoListener_(makeVideoListener(mailbox_)) {}

AllAdsSettings::~AllAdsSettings() = default;

AllAdsSettings* AllAdsSettings::Instance() { return gInstance.get(); }

DependencyStatus AllAdsSettings::dependencyStatus() const {
  return mailbox_->dependencyStatus.load();
}

template <class... A>
std::function<void(const A&...)> AllAdsSettings::relay(
    void (AllAdsSettings::*handler)(const A&...)) {
  return [box = mailbox_, handler](const A&... args) {
    box->push(AdMailbox::Display,
              [handler, args...](AllAdsSettings& self) { (self.*handler)(args...); });
  };
}

void AllAdsSettings::traceCall(std::string_view call) { engine().emit("ad", call); }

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

void AllAdsSettings::traceDisplayCall(std::string_view verb, AdKind kind) {
  std::string line = fmt::format("display {} {}", verb, adKindName(kind));
  if (kind == AdKind::Banner) line += fmt::format(" {}", adPositionName(bannerAt_));
  if (kind == AdKind::Rect) line += fmt::format(" {}", adPositionName(rectAt_));
  if (const std::string& unit = unitIdOf(kind); !unit.empty()) line += " " + unit;
  traceCall(line);
}

void AllAdsSettings::showLog(std::string_view line) {
  if (isShowLogs) engine().log(LogLevel::Info, line);
}

// ---------------------------------------------------------------- creation and start

void AllAdsSettings::awake() {
  isTestAds = engine().device().debugBuild;
  if (Instance()) {
    // A scene holding a copy was loaded again: the registered one stays.
    engine().destroy(gameObject());
    return;
  }
  gInstance = this;
  engine().keepAcrossLoads(gameObject());

  if (isTestAds) {
    appId = display_test_ids::kAppId;
    BannerAdUnitId = RectBannerAdUnitId = display_test_ids::kBannerUnit;
    interstitialAdUnitId = interstitialAdUnitIdSplash = display_test_ids::kInterstitialUnit;
    rewardedAdUnitId = display_test_ids::kRewardedUnit;
  }

  try {
    if (auto display = engine().services().displayAds) {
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

void AllAdsSettings::applyStartupQuality() {
  Device& d = engine().device();
  int memory = d.systemMemoryMB;
  if (memory < kSmallDeviceBelow) {
    d.masterTextureLimit = 3;  // one eighth of full size
    d.pixelLightCount = 0;
    d.screenWidth = 854;
    d.screenHeight = 480;
    d.fullScreen = true;
    if (auto* camera = getComponentInChildren<Camera>()) camera->aspect = 1.7777778f;
  } else if (memory <= kMidDeviceUpTo) {
    d.masterTextureLimit = 2;  // one quarter
    d.pixelLightCount = 0;
  }
}

void AllAdsSettings::update() {
  // Settling first makes the handled set depend on the clock alone, not on thread timing.
  Services& s = engine().services();
  if (s.displayAds) s.displayAds->settle();
  if (s.videoAds) s.videoAds->settle();
  if (s.analytics) s.analytics->settle();
  for (auto& handler : mailbox_->take()) {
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
  requestingLoadingAdsOnce = true;
}

void AllAdsSettings::initMainMenuADs() {
  if (requestingMainMenuAdsOnce) return;
  int memory = engine().device().systemMemoryMB;
  if (memory > kNoAdsAtOrBelow) {
    RequestRectBannerAd(RectBannerAdPosition);
    RequestInterstitialAd2();
  }
  if (memory > kRewardedAbove) {
    RequestRewardedAd();
    if (auto video = engine().services().videoAds) {
      traceCall("video init");
      video->initialize(videoNetGameId, isTestAds, videoListener_);
    }
  }
  requestingMainMenuAdsOnce = true;
}

AdRequest AllAdsSettings::CreateAdRequest() { return AdRequestBuilder().build(); }

void AllAdsSettings::RequestBannerAd(AdPosition position) {
  auto display = engine().services().displayAds;
  if (!display) return;
  if (bannerView) {
    traceDisplayCall("destroy", AdKind::Banner);
    bannerView->destroy();
  }
  bannerAdPosition = position;
  bannerAt_ = position;
  bannerView = display->createBanner(BannerAdUnitId, kStandardBanner, position);
  bannerView->subscribe({.loaded = relay(&AllAdsSettings::OnBannerAdLoaded),
                         .failedToLoad = relay(&AllAdsSettings::OnBannerAdFailedToLoad)});
  traceDisplayCall("load", AdKind::Banner);
  bannerView->loadAd(CreateAdRequest());
  // Hidden until a screen asks for it: the banner must not appear when its content arrives.
  traceDisplayCall("hide", AdKind::Banner);
  bannerView->hide();
}

void AllAdsSettings::RequestRectBannerAd(AdPosition position) {
  auto display = engine().services().displayAds;
  if (!display) return;
  if (RectBannerView) {
    traceDisplayCall("destroy", AdKind::Rect);
    RectBannerView->destroy();
  }
  RectBannerAdPosition = position;
  rectAt_ = position;
  RectBannerView = display->createBanner(RectBannerAdUnitId, kMediumRectangle, position);
  RectBannerView->subscribe({.loaded = relay(&AllAdsSettings::OnRectBannerAdLoaded),
                             .failedToLoad = relay(&AllAdsSettings::OnRectBannerAdFailedToLoad)});
  traceDisplayCall("load", AdKind::Rect);
  RectBannerView->loadAd(CreateAdRequest());
  traceDisplayCall("hide", AdKind::Rect);
  RectBannerView->hide();
}

void AllAdsSettings::RequestInterstitialAd2() {
  auto display = engine().services().displayAds;
  if (!display) return;
  if (interstitial) {
    traceDisplayCall("destroy", AdKind::Interstitial);
    interstitial->destroy();
  }
  interstitial = display->createInterstitial(interstitialAdUnitId, AdKind::Interstitial);
  FullScreenEvents events;
  events.loaded = relay(&AllAdsSettings::OnInterstitialAdLoaded);
  events.failedToLoad = relay(&AllAdsSettings::OnInterstitialAdFailedToLoad);
  events.closed = relay(&AllAdsSettings::OnInterstitialAdClosed);
  interstitial->subscribe(std::move(events));
  traceDisplayCall("load", AdKind::Interstitial);
  interstitial->loadAd(CreateAdRequest());
}

void AllAdsSettings::RequestSplashInterstitialAd() {
  auto display = engine().services().displayAds;
  if (!display) return;
  if (interstitialSplash) {
    traceDisplayCall("destroy", AdKind::Splash);
    interstitialSplash->destroy();
  }
  interstitialSplash = display->createInterstitial(interstitialAdUnitIdSplash, AdKind::Splash);
  FullScreenEvents events;
  events.loaded = relay(&AllAdsSettings::OnInterstitialAdLoadedSplash);
  events.failedToLoad = relay(&AllAdsSettings::OnInterstitialAdFailedToLoadSplash);
  events.closed = relay(&AllAdsSettings::OnInterstitialAdClosedSplash);
  interstitialSplash->subscribe(std::move(events));
  traceDisplayCall("load", AdKind::Splash);
  interstitialSplash->loadAd(CreateAdRequest());
}

void AllAdsSettings::RequestRewardedAd() {
  auto display = engine().services().displayAds;
  if (!display) return;
  // The old one is dropped, not destroyed; its failed loads are not listened to.
  rewardedAd = display->createRewarded(rewardedAdUnitId);
  FullScreenEvents events;
  events.loaded = relay(&AllAdsSettings::onRewardedAdLoaded);
  events.failedToShow = relay(&AllAdsSettings::onRewardedAdFailedToShow);
  events.earnedReward = relay(&AllAdsSettings::onUserEarnedReward);
  events.closed = relay(&AllAdsSettings::onRewardedAdClosed);
  rewardedAd->subscribe(std::move(events));
  traceDisplayCall("load", AdKind::Rewarded);
  rewardedAd->loadAd(CreateAdRequest());
}

void AllAdsSettings::loadVideo(const std::string& placementId) {
  auto video = engine().services().videoAds;
  if (!video) return;
  traceCall("video load " + placementId);
  video->load(placementId, videoListener_);
}

void AllAdsSettings::showVideo(const std::string& placementId) {
  traceCall("video show " + placementId);
  engine().services().videoAds->show(placementId, videoListener_);
}

}  // namespace curbside
