// The ad manager's life: registration and survival across loads, the memory gates, the
// start-up quality step, test identifiers in a debug build, the once-flags, and banners
// that only appear when asked for after their content has arrived.
#include <set>
#include <stdexcept>

#include "ad_fixture.h"
#include "engine/ui/render_model.h"
#include "services/services.h"

namespace curbside::testing {
namespace {

using AdManagerTest = AdFixture;

/// The `ad:` lines that request something: loads and initialisations.
std::set<std::string> requests(const std::vector<std::string>& adLines) {
  std::set<std::string> out;
  // The leading and trailing spaces in " load " restrict the match to whole words: "display load
  // rect bottom-left curbside-rect-banner" and "video init" are kept, while "display show banner
  // top curbside-banner" is dropped. Collecting into a set forgets order and repeats, so callers
  // compare which requests were made, not how often or in what sequence.
  for (auto& l : adLines)
    if (l.find(" load ") != std::string::npos || l.ends_with(" init")) out.insert(l);
  return out;
}

TEST_F(AdManagerTest, RegistersOnceAndSurvivesSceneLoads) {
  // Only "Start" builds a manager. "Other" holds an unrelated object, so a manager found while
  // that scene is loaded must have been carried over.
  engine.setSceneList({{"Start", [](Engine& e) { buildAdManagerObject(e); }},
                       {"Other", [](Engine& e) { e.createObject("Thing"); }}});
  engine.loadSceneNow("Start");
  frames(1);
  // The address is kept because every later check is about identity: a fresh manager with equal
  // fields would still fail.
  AllAdsSettings* first = AllAdsSettings::Instance();
  ASSERT_NE(first, nullptr);

  engine.loadScene("Other");
  frames(2);
  EXPECT_EQ(AllAdsSettings::Instance(), first);
  EXPECT_NE(engine.find("AllAdsSettings"), nullptr);

  // The start-up scene again: its copy goes and asks for nothing.
  size_t adLinesBefore = traced("ad").size();
  engine.loadScene("Start");
  frames(2);
  EXPECT_EQ(AllAdsSettings::Instance(), first);
  // Instance() alone could not show this, since it would return the first manager even if a second
  // copy were still alive beside it.
  EXPECT_EQ(engine.findObjectsOfType<AllAdsSettings>().size(), 1u);
  EXPECT_EQ(traced("ad").size(), adLinesBefore);
}

// One memory size and the exact set of requests expected at it.
struct GateCase {
  int memoryMB;
  std::set<std::string> requested;
};

class MemoryGateTest : public AdFixture, public ::testing::WithParamInterface<GateCase> {};

TEST_P(MemoryGateTest, RequestsOnlyWhatTheMemoryAllows) {
  // The expected sets name both start-up and main menu requests, so the manager has to be taken
  // through both steps before the comparison. Comparing whole sets makes a request too many fail
  // just like one too few.
  AllAdsSettings& ads = readyManager(GetParam().memoryMB);
  EXPECT_EQ(requests(traced("ad")), GetParam().requested);

  // A rewarded action finds something to show only above 1200 MB.
  prefs().SetInt("time", 1);
  ads.ShowVideoNetThanDisplayRewardedVideo();
  seconds(1);
  // Paying the reward takes "time" from 1 back to 0. The default of 1 makes a missing key read as
  // unpaid, so only a written 0 counts.
  bool paid = prefs().GetInt("time", 1) == 0;
  EXPECT_EQ(paid, GetParam().memoryMB > 1200);
}

// The texts must match the trace word for word. This set is the whole expectation for 601 and 1200
// MB and also the base that everything() extends.
const std::set<std::string> kBannersAndInterstitials = {
    "display init", "display load splash curbside-splash-interstitial",
    "display load banner top curbside-banner", "display load rect bottom-left curbside-rect-banner",
    "display load interstitial curbside-interstitial"};
std::set<std::string> everything() {
  // Works on a copy, so the middle tier's expectation stays as it is. The top tier adds the
  // rewarded ad and the video network to it and takes nothing away.
  auto all = kBannersAndInterstitials;
  all.insert({"display load rewarded curbside-rewarded", "video init", "video load rewardedVideo",
              "video load video"});
  return all;
}

// The values sit in pairs on either side of each gate: 600 and 601, then 1200 and 1201. Both gates
// are exclusive, so exactly 600 MB gets nothing but the display init, and exactly 1200 MB still
// gets no rewarded ad and no video network. The memory size becomes the test name, so each size
// may appear only once.
INSTANTIATE_TEST_SUITE_P(Gates, MemoryGateTest,
                         ::testing::Values(GateCase{600, {"display init"}},
                                           GateCase{601, kBannersAndInterstitials},
                                           GateCase{1200, kBannersAndInterstitials},
                                           GateCase{1201, everything()}),
                         [](const auto& info) { return std::to_string(info.param.memoryMB); });

// The memory size goes in, and the other fields are the device and camera state expected after the
// first frame.
struct QualityCase {
  int memoryMB;
  int textureLimit, pixelLights, width, height;
  bool fullScreen;
  float aspect;
};

class QualityStepTest : public AdFixture, public ::testing::WithParamInterface<QualityCase> {};

TEST_P(QualityStepTest, LowersQualityByMemory) {
  const QualityCase& c = GetParam();
  Device& d = engine.device();
  // These starting values are the same ones the 2049 MB case expects at the end, so that row
  // proves the step left everything alone. The other rows show which values moved away from them.
  d.masterTextureLimit = 0, d.pixelLightCount = 4, d.screenWidth = 1280, d.screenHeight = 720;
  d.fullScreen = false;
  GameObject& root = buildAdManagerObject(engine);
  Camera& camera = engine.createObject("Camera", &root).add<Camera>();
  camera.aspect = 1.5f;
  // Memory is set after the object is built and still decides the outcome, so the quality step has
  // to read it during the first frame and not at creation.
  engine.device().systemMemoryMB = c.memoryMB;
  frames(1);
  EXPECT_EQ(d.masterTextureLimit, c.textureLimit);
  EXPECT_EQ(d.pixelLightCount, c.pixelLights);
  EXPECT_EQ(d.screenWidth, c.width);
  EXPECT_EQ(d.screenHeight, c.height);
  EXPECT_EQ(d.fullScreen, c.fullScreen);
  EXPECT_FLOAT_EQ(camera.aspect, c.aspect);
}

// The rows pin two limits. Up to and including 2048 MB the texture limit rises to 2 and pixel
// lights drop to 0. Below 1200 MB the texture limit becomes 3, the screen changes to 854x480 full
// screen and the camera gets 16:9, which is 1.7777778. Exactly 1200 MB belongs to the milder step,
// and 2049 MB changes nothing.
INSTANTIATE_TEST_SUITE_P(Memory, QualityStepTest,
                         ::testing::Values(QualityCase{1199, 3, 0, 854, 480, true, 1.7777778f},
                                           QualityCase{1200, 2, 0, 1280, 720, false, 1.5f},
                                           QualityCase{2048, 2, 0, 1280, 720, false, 1.5f},
                                           QualityCase{2049, 0, 4, 1280, 720, false, 1.5f}),
                         [](const auto& info) { return std::to_string(info.param.memoryMB); });

TEST_F(AdManagerTest, AspectGoesToTheFirstActiveCameraOnly) {
  // 1024 MB is below the 1200 MB limit, the only range in which the step touches a camera's
  // aspect.
  engine.device().systemMemoryMB = 1024;
  GameObject& root = buildAdManagerObject(engine);
  // The inactive object is created before the active one under the same parent. A search that
  // ignored the active state would meet this camera first and change the wrong one.
  GameObject& off = engine.createObject("Off", &root);
  Camera& hidden = off.add<Camera>();
  off.setActive(false);
  Camera& shown = engine.createObject("On", &root).add<Camera>();
  hidden.aspect = shown.aspect = 1.5f;
  frames(1);
  EXPECT_FLOAT_EQ(hidden.aspect, 1.5f);
  EXPECT_FLOAT_EQ(shown.aspect, 1.7777778f);
}

TEST_F(AdManagerTest, DebugBuildUsesTestIdentifiersAndTestMode) {
  AllAdsSettings& ads = makeManager(4096, /*debugBuild=*/true);
  // The identifiers are checked before any frame has run, so the swap must already happen while
  // the manager is being created. Both banner sizes share one test unit, and so do both
  // interstitials.
  EXPECT_TRUE(ads.isTestAds);
  EXPECT_EQ(ads.appId, "test-app-id");
  EXPECT_EQ(ads.BannerAdUnitId, "test-banner-unit");
  EXPECT_EQ(ads.RectBannerAdUnitId, "test-banner-unit");
  EXPECT_EQ(ads.interstitialAdUnitId, "test-interstitial-unit");
  EXPECT_EQ(ads.interstitialAdUnitIdSplash, "test-interstitial-unit");
  EXPECT_EQ(ads.rewardedAdUnitId, "test-rewarded-unit");
  // The video network gets no separate test names: its game id and placements stay as they are,
  // and its test mode is checked further down through testMode().
  EXPECT_EQ(ads.videoNetGameId, "curbside-video-game");
  EXPECT_EQ(ads.VIDEO_PLACEMENT, "video");
  EXPECT_EQ(ads.REWARDED_VIDEO_PLACEMENT, "rewardedVideo");

  frames(1);
  // The main menu step brings in the second banner and the video network, so the loop below covers
  // both banner sizes.
  ads.initMainMenuADs();
  seconds(0.5);
  for (auto& b : display->banners()) EXPECT_EQ(b.unitId, "test-banner-unit");
  EXPECT_TRUE(video->testMode());
  EXPECT_EQ(video->gameId(), "curbside-video-game");
}

TEST_F(AdManagerTest, ReleaseBuildKeepsSceneIdentifiers) {
  AllAdsSettings& ads = makeManager(4096, /*debugBuild=*/false);
  EXPECT_FALSE(ads.isTestAds);
  EXPECT_EQ(ads.BannerAdUnitId, "curbside-banner");
  EXPECT_EQ(ads.interstitialAdUnitIdSplash, "curbside-splash-interstitial");
}

TEST_F(AdManagerTest, OnceFlagsHoldWhateverTheMemory) {
  AllAdsSettings& ads = makeManager(600);
  frames(1);
  ads.initMainMenuADs();
  // At 600 MB neither request set gets through the gate, yet both flags are up. A flag records
  // that the step has had its turn, not that anything was requested.
  EXPECT_TRUE(ads.requestingLoadingAdsOnce);
  EXPECT_TRUE(ads.requestingMainMenuAdsOnce);

  // More memory later changes nothing: both request sets were used up at 600 MB.
  engine.device().systemMemoryMB = 4096;
  ads.initMainMenuADs();
  seconds(1);
  // The full list is compared, so the single init from the first frame must be the only ad call
  // ever made, with neither a late load nor a second init.
  EXPECT_EQ(traced("ad"), std::vector<std::string>{"display init"});
}

TEST_F(AdManagerTest, SecondMainMenuCallRequestsNothing) {
  AllAdsSettings& ads = readyManager(4096);
  // readyManager() has already used up the main menu step, so the call below is the second one.
  // The count is taken after it and compared half a second later, which gives a delayed request
  // time to appear.
  size_t before = traced("ad").size();
  ads.initMainMenuADs();
  seconds(0.5);
  EXPECT_EQ(traced("ad").size(), before);
}

TEST_F(AdManagerTest, BannerAskedForBeforeItsContentStaysHidden) {
  AllAdsSettings& ads = makeManager();
  frames(1);  // start: the banner is requested and hidden at once
  ads.ShowBannerAd(AdPosition::Top);
  // isBannerAdLoaded is still false at this point, so the call is refused before it reaches the
  // network and leaves no show line.
  EXPECT_FALSE(has("ad", "display show banner top curbside-banner"));

  seconds(0.5);
  ASSERT_EQ(display->banners().size(), 1u);
  EXPECT_TRUE(ads.isBannerAdLoaded);
  EXPECT_TRUE(display->banners()[0].loaded);
  // The earlier ShowBannerAd() was not remembered: content arriving does not carry out a refused
  // request, and the caller has to ask again.
  EXPECT_FALSE(display->banners()[0].visible) << "appeared by itself";

  ads.ShowBannerAd(AdPosition::BottomLeft);
  EXPECT_TRUE(display->banners()[0].visible);
  // The banner was created at the top, so this also proves that showing moves it to the place
  // asked for.
  EXPECT_EQ(display->banners()[0].position, AdPosition::BottomLeft);
  ads.HideBannerAd();
  EXPECT_FALSE(display->banners()[0].visible);
}

// Pointers to members let one test body drive either banner. The size is what ties a slot to its
// view in the display network's list.
struct BannerSlot {
  const char* name;
  void (AllAdsSettings::*loaded)();
  void (AllAdsSettings::*failed)(const AdError&);
  void (AllAdsSettings::*showAt)(AdPosition);
  bool AllAdsSettings::*flag;
  AdSize size;
};

class LoadedFlagTest : public AdFixture, public ::testing::WithParamInterface<BannerSlot> {};

TEST_P(LoadedFlagTest, FollowsTheLatestNotification) {
  const BannerSlot& s = GetParam();
  AllAdsSettings& ads = readyManager();
  // Looks the view up by size on every call, so the order in which the banners were created does
  // not matter. A missing banner reads as not visible.
  auto visible = [&] {
    for (auto& b : display->banners())
      if (b.size == s.size) return b.visible;
    return false;
  };
  EXPECT_TRUE(ads.*s.flag);

  (ads.*s.failed)(AdError{3, "No fill"});
  // The handlers are called directly, without the network. The view had loaded its content before,
  // but the flag follows the latest notification, and the flag is what ShowBannerAd() and
  // ShowRectBannerAd() go by.
  EXPECT_FALSE(ads.*s.flag);
  (ads.*s.showAt)(AdPosition::Top);
  EXPECT_FALSE(visible()) << "shown after a failed load";

  (ads.*s.loaded)();
  EXPECT_TRUE(ads.*s.flag);
  (ads.*s.showAt)(AdPosition::Top);
  EXPECT_TRUE(visible());
}

INSTANTIATE_TEST_SUITE_P(
    Banners, LoadedFlagTest,
    ::testing::Values(BannerSlot{"Banner", &AllAdsSettings::OnBannerAdLoaded,
                                 &AllAdsSettings::OnBannerAdFailedToLoad,
                                 &AllAdsSettings::ShowBannerAd, &AllAdsSettings::isBannerAdLoaded,
                                 kStandardBanner},
                      BannerSlot{"Rect", &AllAdsSettings::OnRectBannerAdLoaded,
                                 &AllAdsSettings::OnRectBannerAdFailedToLoad,
                                 &AllAdsSettings::ShowRectBannerAd,
                                 &AllAdsSettings::isRectBannerAdLoaded, kMediumRectangle}),
    [](const auto& info) { return std::string(info.param.name); });

// Each display line ends with where a banner stands and the unit the ad was made with.
TEST_F(AdManagerTest, DisplayLinesNameTheBannersPlaceAndTheUnit) {
  AllAdsSettings& ads = readyManager();
  // Drops the start-up and loading lines, so the exact comparison below sees only the four calls
  // that follow.
  trace.clear();
  ads.ShowBannerAd(AdPosition::Bottom);
  ads.HideBannerAd();
  ads.ShowRectBannerAd(AdPosition::Center);
  ads.ShowInterstitialAd2();
  // Showing a banner writes two lines, position and then show, and the hide line repeats the last
  // position. An interstitial has no place, so its line goes straight from kind to unit. Four
  // calls therefore give six lines.
  EXPECT_EQ(traced("ad"),
            (std::vector<std::string>{"display position banner bottom curbside-banner",
                                      "display show banner bottom curbside-banner",
                                      "display hide banner bottom curbside-banner",
                                      "display position rect center curbside-rect-banner",
                                      "display show rect center curbside-rect-banner",
                                      "display show interstitial curbside-interstitial"}));
}

TEST_F(AdManagerTest, ADebugBuildsLinesNameTheTestUnits) {
  makeManager(4096, true);
  frames(1);
  EXPECT_TRUE(has("ad", "display load banner top test-banner-unit"));
  EXPECT_TRUE(has("ad", "display load splash test-interstitial-unit"));
}

TEST_F(AdManagerTest, FailedBannerIsNeverRequestedAgain) {
  // The network must be told not to fill before the manager exists, because the banner's load is
  // requested inside readyManager().
  display->behaviour().change("banner", [](AdBehaviour& b) { b.fill = false; });
  AllAdsSettings& ads = readyManager();
  EXPECT_FALSE(ads.isBannerAdLoaded);
  ads.ShowBannerAd(AdPosition::Top);
  seconds(1);
  // The whole trace is counted, start-up included, so 1 means the original request and no retry,
  // even after a show call and another second.
  EXPECT_EQ(std::count(trace.begin(), trace.end(),
                       TraceEntry{"ad", "display load banner top curbside-banner"}),
            1);
  EXPECT_FALSE(display->banners()[0].visible);
}

TEST_F(AdManagerTest, CreationGuardSwallowsAFailingStartAndStillRequests) {
  // A display network whose start throws: the analytics check (the rest of the guard) is
  // skipped, the start step's requests are still made.
  struct ThrowingDisplay : DisplayAdNetwork {
    explicit ThrowingDisplay(std::shared_ptr<DisplayAdNetwork> inner) : inner(std::move(inner)) {}
    // Only the start fails. The other calls are passed on to the simulated network, so loads can
    // still complete and isBannerAdLoaded can become true at the end of the test.
    void initialize(std::function<void(const AdInitStatus&)>) override {
      throw std::runtime_error("display start failed");
    }
    std::shared_ptr<BannerView> createBanner(const std::string& id, AdSize s,
                                             AdPosition p) override {
      return inner->createBanner(id, s, p);
    }
    std::shared_ptr<FullScreenAd> createInterstitial(const std::string& id, AdKind k) override {
      return inner->createInterstitial(id, k);
    }
    std::shared_ptr<FullScreenAd> createRewarded(const std::string& id) override {
      return inner->createRewarded(id);
    }
    void settle() override { inner->settle(); }
    std::shared_ptr<DisplayAdNetwork> inner;
  };
  // The replacement has to be in place before the manager is made, since the guarded start runs as
  // part of its creation.
  services(engine).displayAds = std::make_shared<ThrowingDisplay>(display);
  AllAdsSettings& ads = makeManager();
  seconds(0.5);
  // The exception's text is joined straight onto the fixed words, with no separator.
  EXPECT_TRUE(has("log", "Exception Generateddisplay start failed"));
  EXPECT_EQ(ads.dependencyStatus(), DependencyStatus::UnavailableOther);
  EXPECT_TRUE(ads.isBannerAdLoaded);
}

TEST_F(AdManagerTest, CreationGuardIsSilentWithLogsOff) {
  struct ThrowingAnalytics : AnalyticsService {
    void checkAndFixDependenciesAsync(std::function<void(DependencyStatus)>) override {
      throw std::runtime_error("no service");
    }
    const AnalyticsApp& defaultInstance() override { return app; }
    void setAnalyticsCollectionEnabled(bool) override {}
    void logEvent(const std::string&) override {}
    AnalyticsApp app;
  };
  services(engine).analytics = std::make_shared<ThrowingAnalytics>();
  // The switch is turned off inside the build callback, next to the object's creation, so that it
  // is already off when the guard has something to report.
  engine.build([&] { buildAdManagerObject(engine).get<AllAdsSettings>()->isShowLogs = false; });
  frames(1);
  EXPECT_TRUE(traced("log").empty());
}

TEST_F(AdManagerTest, CreationGuardAlsoSwallowsWhatIsNoException) {
  struct OddAnalytics : AnalyticsService {
    // An int is not derived from std::exception, so a handler for that type alone would let it
    // through. There is no what() text either, and only the fixed words are expected in the log.
    void checkAndFixDependenciesAsync(std::function<void(DependencyStatus)>) override { throw 7; }
    const AnalyticsApp& defaultInstance() override { return app; }
    void setAnalyticsCollectionEnabled(bool) override {}
    void logEvent(const std::string&) override {}
    AnalyticsApp app;
  };
  services(engine).analytics = std::make_shared<OddAnalytics>();
  AllAdsSettings& ads = makeManager();
  seconds(0.5);
  EXPECT_TRUE(has("log", "Exception Generated"));
  EXPECT_TRUE(ads.isBannerAdLoaded);
}

TEST_F(AdManagerTest, ReflectsFieldsAndPositionOperations) {
  AllAdsSettings& ads = readyManager();
  // Hides the banner first, so that its being visible later can only come from the reflected call.
  ads.HideBannerAd();
  int arity = -1;
  Operation show = findOperation(ads, "ShowBannerAd", &arity);
  ASSERT_TRUE(show);
  EXPECT_EQ(arity, 1);
  // The position travels as a plain number, and 4 must arrive as AdPosition::BottomLeft.
  Value bottomLeft = 4;
  EXPECT_TRUE(show(std::span<const Value>(&bottomLeft, 1)));
  EXPECT_EQ(display->banners()[0].position, AdPosition::BottomLeft);
  EXPECT_TRUE(display->banners()[0].visible);
  // These operations are only looked up by name and not run. The name is streamed so that a
  // failure tells which one was not found.
  for (const char* op : {"initMainMenuADs", "ShowVideoNetThanDisplayRewardedVideo",
                         "ShowInterstitialThanVideoNetAd", "LogEvent", "GrantReward"})
    EXPECT_TRUE(findOperation(ads, op)) << op;
}

}  // namespace
}  // namespace curbside::testing
