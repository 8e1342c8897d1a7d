// Every notification handler's effect and log line, with isShowLogs on and off: the display
// network's lines follow the switch, the video network's are written regardless, and a
// re-request comes before its line. Then the video show's completion states.
#include <functional>
#include <tuple>

#include "ad_fixture.h"

namespace curbside::testing {
namespace {

// One handler call with the line it should write. Leaving requestsFirst out means the same as
// passing an empty list.
struct NoteCase {
  NoteCase(const char* name, std::function<void(AllAdsSettings&)> notify, TraceEntry line,
           bool switched, std::vector<std::string> requestsFirst = {})
      : name(name),
        notify(std::move(notify)),
        line(std::move(line)),
        switched(switched),
        requestsFirst(std::move(requestsFirst)) {}
  const char* name;
  std::function<void(AllAdsSettings&)> notify;
  TraceEntry line;
  bool switched;                           ///< written only while isShowLogs is on
  std::vector<std::string> requestsFirst;  ///< `ad:` calls made before the line
};
// Test names carry the case name; this keeps gtest from dumping the bytes as the parameter.
void PrintTo(const NoteCase& c, std::ostream* os) { *os << c.name; }

// The parameter pairs a case with the state of isShowLogs, so every handler runs once with logs on
// and once with logs off.
class NotificationTest : public AdFixture,
                         public ::testing::WithParamInterface<std::tuple<NoteCase, bool>> {};

TEST_P(NotificationTest, WritesItsLineAndRequestsFirst) {
  const auto& [c, logsOn] = GetParam();
  AllAdsSettings& ads = makeManager();
  frames(1);
  // The switch is set only after the first frame, so the manager starts up the same way in both
  // variants and only the handler under test sees the difference.
  ads.isShowLogs = logsOn;
  // Marks where the handler's own output begins. Everything written during creation and start lies
  // before this index.
  size_t from = trace.size();

  c.notify(ads);

  std::vector<TraceEntry> after(trace.begin() + from, trace.end());
  // Vectors are compared, so order counts. InterstitialClosed with logs on expects the load and
  // then the log line, and with logs off the load alone. VideoInitFailed expects its line in both
  // variants, because switched is false.
  std::vector<TraceEntry> expected;
  for (auto& r : c.requestsFirst) expected.push_back({"ad", r});
  if (logsOn || !c.switched) expected.push_back(c.line);
  // Ad entries that the case does not name are removed, and with an empty requestsFirst that is
  // all of them. Entries of other kinds stay, so a stray log or warning still breaks the
  // comparison.
  std::erase_if(after, [&](const TraceEntry& e) {
    // Only the calls named by the case and log lines matter here.
    return e.kind == "ad" && std::find(c.requestsFirst.begin(), c.requestsFirst.end(), e.text) ==
                                 c.requestsFirst.end();
  });
  EXPECT_EQ(after, expected);
}

// Shared by the display failure cases. Only the message ends up in their lines; the code 3 does
// not appear.
const AdError kNoFill{3, "No fill"};
using A = AllAdsSettings;
TraceEntry logLine(const char* text) { return {"log", text}; }

// Fourteen display handlers and seven video handlers, each with logs on and off, give 42 tests.
// Closing the main interstitial or the rewarded ad names a load of the next one, while closing the
// splash names none. A completed video start loads "rewardedVideo" before "video", and the test
// holds the handler to that order.
INSTANTIATE_TEST_SUITE_P(
    Handlers, NotificationTest,
    ::testing::Combine(
        ::testing::Values(
            NoteCase{"BannerLoaded",
                     [](A& a) { a.OnBannerAdLoaded(); },
                     logLine("BannerAd Loaded event received"),
                     true,
                     {}},
            NoteCase{"BannerFailed", [](A& a) { a.OnBannerAdFailedToLoad(kNoFill); },
                     logLine("BannerAd FailedToReceiveAd event received with message: No fill"),
                     true},
            NoteCase{"RectLoaded",
                     [](A& a) { a.OnRectBannerAdLoaded(); },
                     logLine("RectBannerAd Loaded event received"),
                     true,
                     {}},
            NoteCase{"RectFailed", [](A& a) { a.OnRectBannerAdFailedToLoad(kNoFill); },
                     logLine("RectBannerAd FailedToReceiveAd event received with message: No fill"),
                     true},
            NoteCase{"InterstitialLoaded",
                     [](A& a) { a.OnInterstitialAdLoaded(); },
                     logLine("InterstitialAd Loaded event"),
                     true,
                     {}},
            NoteCase{
                "InterstitialFailed", [](A& a) { a.OnInterstitialAdFailedToLoad(kNoFill); },
                logLine("InterstitialAd FailedToReceiveAd event received with message: No fill"),
                true},
            NoteCase{"InterstitialClosed",
                     [](A& a) { a.OnInterstitialAdClosed(); },
                     logLine("InterstitialAd Closed event received"),
                     true,
                     {"display load interstitial curbside-interstitial"}},
            NoteCase{"SplashLoaded",
                     [](A& a) { a.OnInterstitialAdLoadedSplash(); },
                     logLine("InterstitialAdSplash Loaded event"),
                     true,
                     {}},
            NoteCase{"SplashFailed", [](A& a) { a.OnInterstitialAdFailedToLoadSplash(kNoFill); },
                     logLine("InterstitialAdSplash FailedToReceiveAd event received with message: "
                             "No fill"),
                     true},
            NoteCase{"SplashClosed",
                     [](A& a) { a.OnInterstitialAdClosedSplash(); },
                     logLine("InterstitialAdSplash Closed event received"),
                     true,
                     {}},
            NoteCase{"RewardedLoaded",
                     [](A& a) { a.onRewardedAdLoaded(); },
                     logLine("RewardedAdLoaded event received"),
                     true,
                     {}},
            NoteCase{"RewardedFailedToShow",
                     [](A& a) { a.onRewardedAdFailedToShow({0, "expired"}); },
                     logLine("RewardedAdFailedToShow event received with message: expired"), true},
            NoteCase{"RewardEarned", [](A& a) { a.onUserEarnedReward({"coins", 1}); },
                     logLine("RewardedAd Reward received"), true},
            NoteCase{"RewardedClosed",
                     [](A& a) { a.onRewardedAdClosed(); },
                     logLine("RewardedAdClosed event received"),
                     true,
                     {"display load rewarded curbside-rewarded"}},
            NoteCase{"VideoInitComplete",
                     [](A& a) { a.OnVideoNetInitComplete(); },
                     logLine("Init Success"),
                     false,
                     {"video load rewardedVideo", "video load video"}},
            NoteCase{"VideoInitFailed",
                     [](A& a) { a.OnVideoNetInitFailed("InitFailed", "boom"); },
                     logLine("Init Failed: [InitFailed]: boom"),
                     false,
                     {}},
            NoteCase{"VideoLoaded",
                     [](A& a) { a.OnVideoNetAdLoaded("video"); },
                     logLine("Load Success: video"),
                     false,
                     {}},
            NoteCase{"VideoLoadFailed",
                     [](A& a) { a.OnVideoNetFailedToLoad("rewardedVideo", "NoFill", "No fill"); },
                     logLine("Load Failed: [NoFill:rewardedVideo] No fill"),
                     false,
                     {}},
            NoteCase{"VideoShowFailed",
                     [](A& a) { a.OnVideoNetShowFailure("video", "NotReady", "not loaded"); },
                     logLine("OnVideoNetShowFailure: [NotReady]: not loaded"),
                     false,
                     {}},
            NoteCase{"VideoShowStart",
                     [](A& a) { a.OnVideoNetShowStart("video"); },
                     logLine("OnVideoNetShowStart: video"),
                     false,
                     {}},
            NoteCase{"VideoShowClick",
                     [](A& a) { a.OnVideoNetShowClick("rewardedVideo"); },
                     logLine("OnVideoNetShowClick: rewardedVideo"),
                     false,
                     {}}),
        ::testing::Bool()),
    [](const auto& info) {
      // gtest needs unique test names, and each case runs twice, so the log state is appended:
      // "BannerLoaded_LogsOn" and "BannerLoaded_LogsOff".
      return std::string(std::get<0>(info.param).name) +
             (std::get<1>(info.param) ? "_LogsOn" : "_LogsOff");
    });

using VideoFlagTest = AdFixture;

TEST_F(VideoFlagTest, EitherPlacementsLoadOrAnyShowStartMarksBothReady) {
  AllAdsSettings& ads = makeManager();
  for (auto notify :
       std::vector<std::function<void(A&)>>{[](A& a) { a.OnVideoNetAdLoaded("video"); },
                                            [](A& a) { a.OnVideoNetAdLoaded("rewardedVideo"); },
                                            [](A& a) { a.OnVideoNetShowStart("video"); }}) {
    // Both flags are cleared in each round, so each notification has to raise the pair by itself
    // and cannot pass on what the round before left behind. A load of "video" must also mark the
    // rewarded flag, and the reverse.
    ads.interstitialVideoNetBool = ads.rewardedVideoNetBool = false;
    notify(ads);
    EXPECT_TRUE(ads.interstitialVideoNetBool);
    EXPECT_TRUE(ads.rewardedVideoNetBool);
  }
  // Starting from false again shows that neither a failed load nor a failed show raises a flag.
  ads.interstitialVideoNetBool = ads.rewardedVideoNetBool = false;
  ads.OnVideoNetFailedToLoad("video", "NoFill", "No fill");
  ads.OnVideoNetShowFailure("video", "NotReady", "not loaded");
  EXPECT_FALSE(ads.interstitialVideoNetBool || ads.rewardedVideoNetBool);
}

// One placement and completion state, with the three possible effects: a payment, a reload and a
// line of its own.
struct CompletionCase {
  const char* name;
  const char* placement;
  VideoCompletionState state;
  bool pays;
  std::string reload;  ///< the placement loaded again, if any
  TraceEntry line;     ///< kind empty: no line
};
void PrintTo(const CompletionCase& c, std::ostream* os) { *os << c.name; }

// A default entry has an empty kind, which the test reads as no line expected.
const TraceEntry kNoLine{};

class CompletionTest : public AdFixture, public ::testing::WithParamInterface<CompletionCase> {};

TEST_P(CompletionTest, ActsOnTheFirstRuleThatHolds) {
  const CompletionCase& c = GetParam();
  AllAdsSettings& ads = makeManager();
  frames(1);
  int paid = 0;
  // The reward goes to whoever is registered under "time". Counting the calls, instead of noting
  // that one happened, makes a double payment show up as 2.
  standInOwner("time", [&] { ++paid; });
  // The pref is written before the trace position is taken, so this setup leaves nothing in the
  // part that is compared.
  prefs().SetInt("time", 1);
  size_t from = trace.size();

  ads.OnVideoNetShowComplete(c.placement, c.state);

  EXPECT_EQ(paid, c.pays ? 1 : 0);
  // The order is fixed: reward line, reload, then the case's own line. RewardedCompleted gives the
  // reward line followed by "video load rewardedVideo", and InterstitialSkipped gives "video load
  // video" followed by its skip line.
  std::vector<TraceEntry> expected;
  if (c.pays) expected.push_back(logLine("RewardedAd Reward received"));
  if (!c.reload.empty()) expected.push_back({"ad", "video load " + c.reload});
  if (!c.line.kind.empty()) expected.push_back(c.line);
  std::vector<TraceEntry> after(trace.begin() + from, trace.end());
  // Only pref entries are dropped, as they are not part of what a case describes. All ad entries
  // stay, so a reload that the case does not expect fails here, unlike in NotificationTest.
  std::erase_if(after, [](const TraceEntry& e) { return e.kind == "pref"; });
  EXPECT_EQ(after, expected);
}

// Only a completed "rewardedVideo" pays, and it also loads that placement again. A skipped "video"
// reloads without paying, and a skipped rewarded video does neither. An unknown state gives the
// same warning for both placements, written as "warn" and not "log". The "banner" row shows that
// completion alone is not enough: the placement has to match as well.
INSTANTIATE_TEST_SUITE_P(
    States, CompletionTest,
    ::testing::Values(CompletionCase{"RewardedCompleted", "rewardedVideo",
                                     VideoCompletionState::Completed, true, "rewardedVideo",
                                     kNoLine},
                      CompletionCase{"RewardedSkipped", "rewardedVideo",
                                     VideoCompletionState::Skipped, false, "", kNoLine},
                      CompletionCase{"InterstitialSkipped", "video", VideoCompletionState::Skipped,
                                     false, "video", logLine("Video ad was skipped")},
                      CompletionCase{"InterstitialCompleted", "video",
                                     VideoCompletionState::Completed, false, "", kNoLine},
                      CompletionCase{"RewardedUnknown",
                                     "rewardedVideo",
                                     VideoCompletionState::Unknown,
                                     false,
                                     "",
                                     {"warn", "Video ad did not finish due to an error"}},
                      CompletionCase{"InterstitialUnknown",
                                     "video",
                                     VideoCompletionState::Unknown,
                                     false,
                                     "",
                                     {"warn", "Video ad did not finish due to an error"}},
                      CompletionCase{"OtherPlacementCompleted", "banner",
                                     VideoCompletionState::Completed, false, "", kNoLine}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace curbside::testing
