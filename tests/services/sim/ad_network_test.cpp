// The simulated ad networks and analytics service on a hand-driven clock: latency, fill and
// failures per kind or placement, what the player does with a full-screen ad, banners
// that stay hidden, delivery from the network's own thread, and events kept across a
// restart.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <mutex>
#include <thread>

#include "services/sim/analytics_sim.h"
#include "services/sim/display_network_sim.h"
#include "services/sim/video_network_sim.h"

namespace curbside {
namespace {

/// The engine clock stand-in, and what the networks told us, in order.
class SimFixture : public ::testing::Test {
 public:
  // Reads the fixture's time at each call, so a network sees every later change without being
  // told.
  SimWorker::Clock clock() {
    return [this] { return now.load(); };
  }
  /// Moves the clock and waits for what became due.
  void advance(double seconds) {
    // Only the test's thread writes the time, so a separate read and write lose nothing. Both
    // networks are settled, so the notes are complete when a test takes them.
    now = now + seconds;
    display.settle();
    video.settle();
  }
  // The callback keeps a pointer to the fixture and its own copy of the text, so it must not run
  // after the fixture is gone.
  std::function<void()> note(std::string what) {
    return [this, what] { record(what); };
  }
  std::function<void(const AdError&)> noteError(std::string what) {
    return [this, what](const AdError& e) { record(what + ": " + e.message); };
  }
  void record(std::string what) {
    std::lock_guard lock(mutex);
    // Tests compare whole strings, so this suffix makes any delivery on the test's own thread
    // fail, without a separate check in each test.
    if (std::this_thread::get_id() == testThread) what += " (on the caller's thread!)";
    notes.push_back(std::move(what));
  }
  std::vector<std::string> taken() {
    std::lock_guard lock(mutex);
    // Taking also empties the list: each call returns what arrived since the last one, and a bare
    // taken() throws away notes a test does not care about.
    return std::exchange(notes, {});
  }
  std::shared_ptr<FullScreenAd> rewarded() {
    auto ad = display.createRewarded("test-rewarded-unit");
    FullScreenEvents e;
    e.loaded = note("loaded");
    e.failedToLoad = noteError("failed");
    e.failedToShow = noteError("failed to show");
    // This event carries an argument that note() has no place for, hence its own lambda.
    e.earnedReward = [this](const AdReward&) { record("reward"); };
    e.closed = note("closed");
    ad->subscribe(std::move(e));
    return ad;
  }

  // Atomic because the networks' threads read it while the test moves it. The networks come last
  // in this class on purpose of order: members are built top down and destroyed bottom up, so the
  // time, lock and notes exist for as long as a network could use them.
  std::atomic<double> now{0};
  std::mutex mutex;
  std::vector<std::string> notes;
  std::thread::id testThread = std::this_thread::get_id();
  DisplayNetworkSim display{clock()};
  VideoNetworkSim video{clock()};
};

using DisplaySimTest = SimFixture;

TEST_F(DisplaySimTest, LoadArrivesAfterItsLatencyFromTheNetworksThread) {
  auto ad = rewarded();
  ad->loadAd(AdRequestBuilder().build());
  // Still too early at 0.09 seconds; the next step brings the clock to 0.11, which pins the
  // default latency between the two.
  advance(0.09);
  EXPECT_TRUE(taken().empty());
  EXPECT_FALSE(ad->isLoaded());
  advance(0.02);
  EXPECT_EQ(taken(), std::vector<std::string>{"loaded"});
  EXPECT_TRUE(ad->isLoaded());
}

// One change to one behaviour key, and the complete list of notes expected after the wait. An
// empty list means that nothing may have arrived yet.
struct LoadCase {
  const char* name;
  std::string key;  ///< behaviour key changed
  std::function<void(AdBehaviour&)> change;
  double wait;
  std::vector<std::string> notes;
};

class DisplayLoadTest : public SimFixture, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(DisplayLoadTest, FollowsTheBehaviourOfItsKind) {
  // Set before the load is requested, so the request already runs under the changed behaviour.
  display.behaviour().change(GetParam().key, GetParam().change);
  auto ad = rewarded();
  ad->loadAd({});
  advance(GetParam().wait);
  EXPECT_EQ(taken(), GetParam().notes);
}

// A key names one kind of ad, or "all"; a change to banners leaves a rewarded ad loading. The two
// slow rows mark the edge: with a latency of 2 nothing has come at 1.9, and the ad is there at
// exactly 2.0.
INSTANTIATE_TEST_SUITE_P(
    Behaviours, DisplayLoadTest,
    ::testing::Values(
        LoadCase{
            "NoFill", "rewarded", [](AdBehaviour& b) { b.fill = false; }, 0.2, {"failed: No fill"}},
        LoadCase{"FailLoad",
                 "rewarded",
                 [](AdBehaviour& b) { b.failLoad = "server down"; },
                 0.2,
                 {"failed: server down"}},
        LoadCase{
            "AllKinds", "all", [](AdBehaviour& b) { b.fill = false; }, 0.2, {"failed: No fill"}},
        LoadCase{"OtherKindUntouched",
                 "banner",
                 [](AdBehaviour& b) { b.fill = false; },
                 0.2,
                 {"loaded"}},
        LoadCase{"SlowLoadNotYet", "rewarded", [](AdBehaviour& b) { b.latency = 2; }, 1.9, {}},
        LoadCase{
            "SlowLoadArrives", "rewarded", [](AdBehaviour& b) { b.latency = 2; }, 2.0, {"loaded"}}),
    [](const auto& info) { return std::string(info.param.name); });

struct ShowCase {
  const char* name;
  PlayerAction action;
  std::vector<std::string> notes;
};

class DisplayShowTest : public SimFixture, public ::testing::WithParamInterface<ShowCase> {};

TEST_P(DisplayShowTest, RewardedPaysOnlyWhenWatched) {
  display.setPlayerAction(GetParam().action);
  auto ad = rewarded();
  ad->loadAd({});
  advance(0.2);
  // Drops the "loaded" note, so that only the show is compared below.
  taken();
  ad->show();
  // Holds at once, before the clock moves or the network settles.
  EXPECT_FALSE(ad->isLoaded()) << "an ad is shown once";
  // Nothing is reported 0.4 seconds into the show, and everything is by 0.6, so the player's
  // action falls between the two.
  advance(0.4);
  EXPECT_TRUE(taken().empty());
  advance(0.2);
  EXPECT_EQ(taken(), GetParam().notes);
}

// A reward comes before the close. Skip and Close look the same here, whereas the video network
// below tells them apart by its completion state.
INSTANTIATE_TEST_SUITE_P(
    Player, DisplayShowTest,
    ::testing::Values(ShowCase{"Watch", PlayerAction::Watch, {"reward", "closed"}},
                      ShowCase{"Skip", PlayerAction::Skip, {"closed"}},
                      ShowCase{"Close", PlayerAction::Close, {"closed"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DisplaySimTest, ShowFailuresAreReported) {
  auto ad = rewarded();
  ad->show();  // not loaded
  // Moves no time but still settles, which waits for a report that is already due on the network's
  // thread.
  advance(0);
  EXPECT_EQ(taken(), std::vector<std::string>{"failed to show: Ad not ready"});

  // This breaks only showing: the load still succeeds, and its note is dropped before the show.
  display.behaviour().change("rewarded", [](AdBehaviour& b) { b.failShow = "expired"; });
  ad->loadAd({});
  advance(0.2);
  taken();
  ad->show();
  // A full second leaves room for a stray close or reward; the failure has to be the only note.
  advance(1);
  EXPECT_EQ(taken(), std::vector<std::string>{"failed to show: expired"});
}

TEST_F(DisplaySimTest, InteractiveShowWaitsForTheFrontEnd) {
  // From here on no player action is played by the clock; the ad stays up until finishShowing().
  display.setInteractive(true);
  auto ad = display.createInterstitial("test-interstitial-unit", AdKind::Splash);
  FullScreenEvents e;
  e.closed = note("closed");
  // Subscribed only to show that it does not fire, even though the ad is watched to the end below.
  e.earnedReward = [this](const AdReward&) { record("reward"); };
  ad->subscribe(std::move(e));
  ad->loadAd({});
  advance(0.2);
  ad->show();
  // Far longer than the 0.6 seconds within which an automatic show has ended.
  advance(5);
  ASSERT_TRUE(display.showing());
  EXPECT_EQ(display.showing()->kind, AdKind::Splash);
  EXPECT_TRUE(taken().empty());

  display.finishShowing(PlayerAction::Watch);
  advance(0);
  EXPECT_EQ(taken(), std::vector<std::string>{"closed"}) << "an interstitial never pays";
  EXPECT_FALSE(display.showing());
}

TEST_F(DisplaySimTest, BannerHiddenRightAfterLoadStaysHiddenUntilShown) {
  auto banner = display.createBanner("test-banner-unit", kMediumRectangle, AdPosition::Top);
  banner->subscribe({note("loaded"), noteError("failed")});
  banner->loadAd({});
  // The load is still under way at this point, and its arrival must not bring the banner back into
  // view.
  banner->hide();
  advance(0.2);
  ASSERT_EQ(display.banners().size(), 1u);
  // A copy of the banner's state at this moment, so it is fetched again after the changes below.
  auto info = display.banners()[0];
  // No kind is passed to createBanner(); the medium rectangle size leads to it.
  EXPECT_EQ(info.kind, AdKind::Rect);
  EXPECT_TRUE(info.loaded);
  EXPECT_FALSE(info.visible);

  // Position and visibility change at once, with no step of the clock.
  banner->setPosition(AdPosition::BottomLeft);
  banner->show();
  info = display.banners()[0];
  EXPECT_TRUE(info.visible);
  EXPECT_EQ(info.position, AdPosition::BottomLeft);

  banner->destroy();
  EXPECT_TRUE(display.banners().empty());
}

TEST_F(DisplaySimTest, FailedInitialisationFailsLaterLoads) {
  display.setInitOk(false, "no network");
  // Starts as true, so finding it false proves that the callback ran. It is atomic because the
  // network's thread writes it.
  std::atomic<bool> ready{true};
  display.initialize([&](const AdInitStatus& s) { ready = s.ready; });
  auto ad = rewarded();
  // The other display tests load without initialising at all, and that works; it is the failed
  // initialisation that turns this load away.
  ad->loadAd({});
  advance(0.2);
  EXPECT_FALSE(ready);
  EXPECT_EQ(taken(), std::vector<std::string>{"failed: Network not initialised"});
}

// ---------------------------------------------------------------- video network

class RecordingListener : public VideoAdListener {
 public:
  explicit RecordingListener(SimFixture* f) : f_(f) {}
  void onInitializationComplete() override { add("init"); }
  void onInitializationFailed(const std::string& e, const std::string& m) override {
    add("init failed " + e + ": " + m);
  }
  void onAdLoaded(const std::string& p) override { add("loaded " + p); }
  void onFailedToLoad(const std::string& p, const std::string& e, const std::string& m) override {
    add("load failed " + p + " " + e + ": " + m);
  }
  void onShowFailure(const std::string& p, const std::string& e, const std::string& m) override {
    add("show failed " + p + " " + e + ": " + m);
  }
  void onShowStart(const std::string& p) override { add("start " + p); }
  void onShowClick(const std::string& p) override { add("click " + p); }
  void onShowComplete(const std::string& p, VideoCompletionState s) override {
    // The state is written as its number, which is what the completion cases below compare with.
    add("complete " + p + " " + std::to_string(static_cast<int>(s)));
  }

 private:
  // Goes through the fixture's record(), so the check for the wrong thread covers the video
  // network too.
  void add(std::string s) { f_->record(std::move(s)); }
  SimFixture* f_;
};

class VideoSimTest : public SimFixture {
 protected:
  std::shared_ptr<RecordingListener> listener = std::make_shared<RecordingListener>(this);
  // Uses up the "init" note, so tests that start with this see only what they cause themselves.
  void initialise() {
    video.initialize("curbside-video-game", true, listener);
    advance(0.2);
    ASSERT_EQ(taken(), std::vector<std::string>{"init"});
    ASSERT_TRUE(video.isInitialized());
  }
};

TEST_F(VideoSimTest, InitialisationCanFail) {
  video.setInitOk(false, "bad game id");
  video.initialize("curbside-video-game", false, listener);
  // Requested before the initialisation has reported back. Both failures arrive within the same
  // step, the initialisation's first.
  video.load("video", listener);
  advance(0.2);
  EXPECT_EQ(taken(), (std::vector<std::string>{
                         "init failed InitFailed: bad game id",
                         "load failed video NotInitialized: The network is not initialised"}));
  EXPECT_FALSE(video.isInitialized());
}

TEST_F(VideoSimTest, PlacementsFollowTheirOwnBehaviour) {
  initialise();
  // On this network the key is the name of a placement, not a kind of ad, so "video" still loads.
  video.behaviour().change("rewardedVideo", [](AdBehaviour& b) { b.failLoad = "quota"; });
  video.load("rewardedVideo", listener);
  video.load("video", listener);
  advance(0.2);
  EXPECT_EQ(taken(), (std::vector<std::string>{"load failed rewardedVideo LoadFailed: quota",
                                               "loaded video"}));
  video.show("rewardedVideo", listener);
  // The refusal needs no time to pass: a placement whose load failed is not ready, and the show
  // says so at once.
  advance(0);
  EXPECT_EQ(taken(),
            std::vector<std::string>{
                "show failed rewardedVideo NotReady: Placement rewardedVideo is not ready"});
}

struct CompletionCase {
  const char* name;
  PlayerAction action;
  int state;
};

class VideoCompletionTest : public VideoSimTest,
                            public ::testing::WithParamInterface<CompletionCase> {};

TEST_P(VideoCompletionTest, PlayerActionGivesTheCompletionState) {
  initialise();
  video.setPlayerAction(GetParam().action);
  video.load("video", listener);
  advance(0.2);
  taken();
  video.show("video", listener);
  // The show begins without any delay, so the placement is already on screen before time moves on.
  advance(0);
  EXPECT_EQ(video.showing(), "video");
  advance(0.5);
  EXPECT_EQ(taken(), (std::vector<std::string>{
                         "start video", "complete video " + std::to_string(GetParam().state)}));
  // Played once: a second show needs a new load.
  video.show("video", listener);
  advance(0);
  EXPECT_EQ(taken().size(), 1u);
}

// Watched to the end gives 1, skipped gives 0 and closed gives 2; callers that pay a reward can
// tell the three apart.
INSTANTIATE_TEST_SUITE_P(Player, VideoCompletionTest,
                         ::testing::Values(CompletionCase{"Watch", PlayerAction::Watch, 1},
                                           CompletionCase{"Skip", PlayerAction::Skip, 0},
                                           CompletionCase{"Close", PlayerAction::Close, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(VideoSimTest, InteractiveShowEndsWhenTheFrontEndSays) {
  initialise();
  video.setInteractive(true);
  video.load("rewardedVideo", listener);
  advance(0.2);
  video.show("rewardedVideo", listener);
  advance(3);
  video.clickShowing();
  // The first ending counts. It yields state 0, and the later Watch, which would give 1, leaves no
  // note of its own.
  video.finishShowing(PlayerAction::Skip);
  video.finishShowing(PlayerAction::Watch);  // too late: already ended
  advance(0);
  EXPECT_EQ(taken(), (std::vector<std::string>{"loaded rewardedVideo", "start rewardedVideo",
                                               "click rewardedVideo", "complete rewardedVideo 0"}));
}

// ---------------------------------------------------------------- analytics

class AnalyticsSimTest : public ::testing::Test {
 protected:
  AnalyticsSimTest() {
    // mkdtemp() writes the unique name over the X's in place, so this must be a writable array and
    // not a pointer to a literal.
    char pattern[] = "/tmp/curbside-events-XXXXXX";
    dir = mkdtemp(pattern);
  }
  // Runs after the test body, when the services declared there are already gone and no longer use
  // the directory.
  ~AnalyticsSimTest() override { std::filesystem::remove_all(dir); }
  SimWorker::Clock clock() {
    return [this] { return now.load(); };
  }
  std::atomic<double> now{0};
  std::string dir;
};

TEST_F(AnalyticsSimTest, CheckCompletesOnTheServicesThreadWithTheSetStatus) {
  AnalyticsSim sim(clock(), "");
  sim.setDependencyStatus(DependencyStatus::UnavailablePermission);
  // No status has the number -1, so it stands for "not called yet".
  std::atomic<int> status{-1};
  std::atomic<bool> onCaller{false};
  auto caller = std::this_thread::get_id();
  sim.checkAndFixDependenciesAsync([&](DependencyStatus s) {
    // Stored before the status, so once the status is seen this value is the callback's own.
    onCaller = std::this_thread::get_id() == caller;
    status = static_cast<int>(s);
  });
  // Settling at time 0 returns without the callback, since the check is not due yet.
  sim.settle();
  EXPECT_EQ(status, -1);
  now = 0.1;
  sim.settle();
  EXPECT_EQ(status, static_cast<int>(DependencyStatus::UnavailablePermission));
  EXPECT_FALSE(onCaller);
}

TEST_F(AnalyticsSimTest, EventsSurviveARestartAndFailedSendsAreNotKept) {
  {
    // The inner block ends this service before the next one opens the same directory, which plays
    // the part of a restart.
    AnalyticsSim sim(clock(), dir);
    sim.logEvent("CurrentCar1");
    sim.setSendFails(true);
    // A failed send is thrown to the caller, and the event must be missing from the log read
    // below.
    EXPECT_THROW(sim.logEvent("LevelFailed1"), std::runtime_error);
  }
  AnalyticsSim again(clock(), dir);
  again.logEvent("LevelComplete1");
  auto lines = readEventLog(dir);
  ASSERT_EQ(lines.size(), 2u);
  // Each line has something in front of the event's name, so only its end is compared.
  EXPECT_TRUE(lines[0].ends_with(" CurrentCar1"));
  EXPECT_TRUE(lines[1].ends_with(" LevelComplete1"));
  EXPECT_EQ(again.events().size(), 1u) << "this run's own";
  // A directory that does not exist reads as an empty log and not as an error.
  EXPECT_TRUE(readEventLog(dir + "/nowhere").empty());
}

// ---------------------------------------------------------------- the worker

int threadsOfThisProcess() {
  int n = 0;
  // On Linux this directory has one entry for each thread of the process.
  for ([[maybe_unused]] const auto& t : std::filesystem::directory_iterator("/proc/self/task")) ++n;
  return n;
}

TEST(SimWorkerTest, StartsItsThreadWithItsFirstTaskAndRunsTasksThere) {
  std::atomic<double> now{0};
  const int before = threadsOfThisProcess();
  {
    SimWorker idle([&] { return now.load(); });
    idle.settle();
    // Settling with no task queued must not start the thread either.
    EXPECT_EQ(threadsOfThisProcess(), before) << "a service never called on costs no thread";
  }
  SimWorker worker([&] { return now.load(); });
  std::atomic<bool> ranElsewhere{false};
  const auto caller = std::this_thread::get_id();
  // The time is a point on the clock, not a delay from now.
  worker.at(0.5, [&] { ranElsewhere = std::this_thread::get_id() != caller; });
  EXPECT_GT(threadsOfThisProcess(), before);  // (a sanitizer may start one of its own too)
  // Returns although a task is still queued: settling waits only for what is due.
  worker.settle();
  EXPECT_FALSE(ranElsewhere) << "not due yet";
  // A task is due as soon as the clock equals its time, not only once it has passed.
  now = 0.5;
  worker.settle();
  EXPECT_TRUE(ranElsewhere);
}

TEST(SimWorkerTest, WithoutAThreadRunsDueTasksOnTheSettlerInOrder) {
  // A plain number is enough, since with OnSettle the clock is read and changed on this one
  // thread.
  double now = 0;
  const int before = threadsOfThisProcess();
  SimWorker worker([&] { return now; }, SimWorker::Runs::OnSettle);
  std::vector<std::string> ran;
  const auto caller = std::this_thread::get_id();
  // Queued before "a" but due later, so the result shows that tasks run by time and not by the
  // order they were added.
  worker.at(1.0, [&] {
    ran.push_back(std::this_thread::get_id() == caller ? "b here" : "b elsewhere");
    worker.at(1.0, [&] { ran.push_back("c"); });  // due already: runs in the same settle
    worker.at(2.0, [&] { ran.push_back("d"); });
  });
  worker.at(0.5, [&] { ran.push_back("a"); });
  EXPECT_EQ(threadsOfThisProcess(), before);
  worker.settle();
  EXPECT_TRUE(ran.empty()) << "nothing runs before its time";
  now = 1.0;
  EXPECT_TRUE(ran.empty()) << "nothing runs but in settle";
  worker.settle();
  EXPECT_EQ(ran, (std::vector<std::string>{"a", "b here", "c"}));
  // Past the 2.0 of the task queued from inside "b", which stayed queued through the settle
  // before.
  now = 5;
  worker.settle();
  EXPECT_EQ(ran.back(), "d");
}

TEST(DependencyStatusTest, NamesAndNumbersReadBack) {
  for (int i = 0; i < 8; ++i) {
    auto s = static_cast<DependencyStatus>(i);
    DependencyStatus byName{}, byNumber{};
    // The result is checked as well as the value: both variables start at 0, so for status 0 a
    // parser that did nothing would otherwise pass.
    ASSERT_TRUE(parseDependencyStatus(dependencyStatusName(s), byName));
    ASSERT_TRUE(parseDependencyStatus(std::to_string(i), byNumber));
    EXPECT_EQ(byName, s);
    EXPECT_EQ(byNumber, s);
  }
  // The loop only shows that names read back to themselves; this fixes the spelling of one of
  // them.
  EXPECT_EQ(dependencyStatusName(DependencyStatus::UnavailableOther), "UnavailableOther");
  DependencyStatus out;
  EXPECT_FALSE(parseDependencyStatus("Sometimes", out));
}

}  // namespace
}  // namespace curbside
