// Notifications arrive on other threads: they must all be handled, on the main loop, one at
// a time; and with the simulated networks a script gives the same trace on every run.
// Run under ThreadSanitizer with `ctest -R Thread`.
#include <atomic>
#include <thread>

#include "ad_fixture.h"
#include "engine/physics/bullet_physics.h"
#include "services/services.h"

namespace curbside::testing {
namespace {

// Networks that hand their callbacks to the test, which fires them from its own threads.
struct FakeBanner : BannerView {
  // Keeping the callbacks is all this banner does. No notification comes from it unless the test
  // fires one, so the counts at the end depend on the threads alone.
  void subscribe(BannerEvents e) override { events = std::move(e); }
  void loadAd(const AdRequest&) override {}
  void hide() override {}
  void show() override {}
  void setPosition(AdPosition) override {}
  void destroy() override {}
  BannerEvents events;
};
struct FakeFullScreen : FullScreenAd {
  void subscribe(FullScreenEvents e) override { events = std::move(e); }
  void loadAd(const AdRequest&) override {}
  bool isLoaded() const override { return false; }
  void show() override {}
  void destroy() override {}
  FullScreenEvents events;
};
struct FakeDisplay : DisplayAdNetwork {
  void initialize(std::function<void(const AdInitStatus&)>) override {}
  std::shared_ptr<BannerView> createBanner(const std::string&, AdSize, AdPosition) override {
    // The views are kept in creation order, so the test can address them by index: 0 is the
    // start-up banner and 1 the main menu's rectangle.
    return banners.emplace_back(std::make_shared<FakeBanner>());
  }
  std::shared_ptr<FullScreenAd> createInterstitial(const std::string&, AdKind) override {
    return fullScreen.emplace_back(std::make_shared<FakeFullScreen>());
  }
  std::shared_ptr<FullScreenAd> createRewarded(const std::string&) override {
    // Rewarded ads share this list with the interstitials. The test reaches the rewarded ad
    // through back(), which relies on it being the last one created.
    return fullScreen.emplace_back(std::make_shared<FakeFullScreen>());
  }
  std::vector<std::shared_ptr<FakeBanner>> banners;
  std::vector<std::shared_ptr<FakeFullScreen>> fullScreen;
};
struct FakeVideo : VideoAdNetwork {
  void initialize(const std::string&, bool, std::shared_ptr<VideoAdListener> l) override {
    listener = std::move(l);
  }
  // Reports ready at all times, although initialize() only stores the listener and never calls it.
  bool isInitialized() const override { return true; }
  void load(const std::string&, std::shared_ptr<VideoAdListener>) override {}
  void show(const std::string&, std::shared_ptr<VideoAdListener>) override {}
  std::shared_ptr<VideoAdListener> listener;
};

class AdThreadTest : public AdFixture {};

TEST_F(AdThreadTest, NotificationsFromManyThreadsAllRunOnTheMainLoop) {
  auto fakeDisplay = std::make_shared<FakeDisplay>();
  auto fakeVideo = std::make_shared<FakeVideo>();
  services(engine).displayAds = fakeDisplay;
  services(engine).videoAds = fakeVideo;
  AllAdsSettings& ads = makeManager();
  frames(1);
  ads.initMainMenuADs();
  // These are assertions and not expectations because the threads below use both banners and the
  // listener without checking them again.
  ASSERT_EQ(fakeDisplay->banners.size(), 2u);
  ASSERT_TRUE(fakeVideo->listener);
  prefs().SetInt("gameplaycoins", 0);

  const auto mainThread = std::this_thread::get_id();
  std::atomic<int> offMain{0};
  // Replaces the trace hook to note which thread each line is written on. The trace vector has no
  // lock, so it depends on the very rule being tested: handlers run on the main loop only.
  engine.trace = [&](std::string_view kind, std::string_view text) {
    if (std::this_thread::get_id() != mainThread) ++offMain;
    trace.push_back({std::string(kind), std::string(text)});
  };

  constexpr int kThreads = 4, kEach = 200;
  std::atomic<int> running{kThreads};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      for (int i = 0; i < kEach; ++i) {
        // Each thread fires a different notification with its own log line, 200 times, so the four
        // totals can be checked separately.
        switch (t) {
          case 0:
            fakeDisplay->banners[0]->events.loaded();
            break;
          case 1:
            fakeDisplay->banners[1]->events.failedToLoad({3, "No fill"});
            break;
          case 2:
            fakeDisplay->fullScreen.back()->events.earnedReward({"coins", 1});
            break;
          case 3:
            fakeVideo->listener->onAdLoaded("video");
            break;
        }
      }
      // Counted down after a thread's last notification, so the frame loop goes on until every
      // thread has finished firing.
      --running;
    });
  // The main loop keeps running frames while the notifications pour in.
  while (running > 0) frames(1);
  for (auto& th : threads) th.join();
  // Notifications that came in after the loop's last frame are still waiting, and these frames let
  // them run before anything is counted.
  frames(2);

  EXPECT_EQ(offMain.load(), 0);
  auto count = [&](const char* kind, const char* text) {
    return std::count(trace.begin(), trace.end(), TraceEntry{kind, text});
  };
  // Exact counts catch both a lost notification and one handled twice.
  EXPECT_EQ(count("log", "BannerAd Loaded event received"), kEach);
  EXPECT_EQ(count("log", "RectBannerAd FailedToReceiveAd event received with message: No fill"),
            kEach);
  EXPECT_EQ(count("log", "RewardedAd Reward received"), kEach);
  EXPECT_EQ(count("log", "Load Success: video"), kEach);
  EXPECT_TRUE(ads.isBannerAdLoaded);
  EXPECT_FALSE(ads.isRectBannerAdLoaded);
}

/// One scripted session over the simulated networks, on its own engine.
std::vector<TraceEntry> playSession() {
  // The store and the trace are declared before the engine, so they outlive it: the engine is
  // built on the store, and its trace hook writes into the vector by reference.
  auto store = makeMemoryPrefs();
  std::vector<TraceEntry> trace;
  Engine engine(*store, makeBulletPhysics);
  engine.trace = [&](std::string_view kind, std::string_view text) {
    trace.push_back({std::string(kind), std::string(text)});
  };
  installSimulatedServices(engine, "");
  auto run = [&](int frames) {
    // A fixed step of 1/60 second instead of real time keeps the session independent of the
    // machine's speed. 20 frames are a third of a second.
    for (int i = 0; i < frames; ++i) engine.frame(1.0f / 60);
  };
  AllAdsSettings& ads = *buildAdManagerObject(engine).get<AllAdsSettings>();
  run(1);
  ads.initMainMenuADs();
  ads.LogEvent("CurrentCar1");
  run(20);
  ads.ShowBannerAd(AdPosition::Top);
  engine.prefs().SetInt("time", 1);
  ads.ShowVideoNetThanDisplayRewardedVideo();
  ads.ShowInterstitialThanVideoNetAd();
  run(40);
  ads.ShowVideoNetThanDisplayRewardedVideo();
  run(40);
  return trace;
}

TEST_F(AdThreadTest, SimulatedNetworksGiveTheSameTraceEveryRun) {
  std::vector<TraceEntry> first = playSession();
  // Guards against an empty success: sessions that wrote nothing would also be equal to each
  // other.
  EXPECT_GT(first.size(), 20u);
  for (int i = 0; i < 5; ++i) ASSERT_EQ(playSession(), first) << "run " << i;
}

}  // namespace
}  // namespace curbside::testing
