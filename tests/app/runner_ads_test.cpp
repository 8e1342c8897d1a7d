// The runner's ads commands: settings given before the launch reach the simulated services
// at launch and again after a restart; settings given later act at once; mistakes are
// script errors naming the line.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "ads/ad_manager_object.h"
#include "ads/all_ads_settings.h"
#include "app/runner.h"

namespace curbside::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Each test passes a script as text to `run`, which builds a fresh one-scene game, plays the
// script to its end in process and returns the whole trace, leaving the exit code in `status`. The
// tests then search the trace for a phrase, or use `countOf` where a line must come once per
// launch. The parameterised cases at the end use the same `run` but expect a `ScriptError` to
// leave it, so they read the exception and not `status`.
class RunnerAdsTest : public ::testing::Test {
 protected:
  /// Runs `script` on a one-scene game holding the ad manager; returns the trace.
  std::string run(const std::string& script, int memoryMB = 4096) {
    GameOptions o;
    o.memoryMB = memoryMB;
    o.scenes = {{"Start", [](Engine& e) { buildAdManagerObject(e); }}};
    // The scene builds the ad manager itself, so the hook for long-lived objects is given a body
    // that does nothing.
    o.persistentObjects = [](Engine&) {};
    std::ostringstream out;
    Runner runner(o, out);
    // A `ScriptError` from parsing or running leaves here before the assignment, so `status` keeps
    // its earlier value and no trace is returned.
    status = runner.run(parseScript(script));
    return out.str();
  }

  int status = 0;
};

int countOf(const std::string& text, const std::string& what) {
  int n = 0;
  // The search resumes one character after the start of the last match, so overlapping matches
  // count too: "aa" is found twice in "aaa". Text that never occurs gives 0.
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST_F(RunnerAdsTest, SetUpCommandsReachTheServicesAtEveryLaunch) {
  // All three settings come before `launch`, and each start is followed by half a second for the
  // delayed answers. Every message is therefore due twice, once for the launch and once for the
  // restart; a count of 1 would mean that the restart lost the setting.
  std::string trace =
      run("adnet display banner fill off\n"
          "adnet display splash fail-load \"server down\"\n"
          "analytics deps UnavailableMissing\n"
          "launch\n"
          "wait 0.5\n"
          "restart\n"
          "wait 0.5\n");
  EXPECT_EQ(status, 0) << trace;
  EXPECT_EQ(countOf(trace, "BannerAd FailedToReceiveAd event received with message: No fill"), 2)
      << trace;
  EXPECT_EQ(countOf(trace,
                    "InterstitialAdSplash FailedToReceiveAd event received with message: "
                    "server down"),
            2);
  EXPECT_EQ(countOf(trace, "Could not resolve all analytics dependencies: UnavailableMissing"), 2);
}

TEST_F(RunnerAdsTest, VideoPlacementsAndThePlayer) {
  // With a latency of 300 ms, no "Init Success" may have appeared 0.2 s after the call, and the
  // full second that follows leaves ample time for it. The script has no `launch` of its own, so
  // the game starts by itself after the `adnet` settings.
  std::string trace =
      run("adnet video placement video fill off\n"
          "adnet video all latency 300\n"
          "adnet player skip\n"
          "wait 0.1\n"
          "call AllAdsSettings.initMainMenuADs\n"
          "wait 0.2\n"
          "expect trace-count \"Init Success\" == 0\n"
          "wait 1\n"
          "set time 1\n"
          "call AllAdsSettings.ShowVideoNetThanDisplayRewardedVideo\n"
          "wait 1\n"
          "expect pref time == 1\n");
  EXPECT_EQ(status, 0) << trace;
  EXPECT_THAT(trace, HasSubstr("Load Failed: [NoFill:video] No fill"));
  EXPECT_THAT(trace, HasSubstr("ad: video show rewardedVideo"));
  // The player skips the ad, so it is shown but brings no reward line. The script's last line
  // checks the same from the store: `time` is still the 1 written before the show.
  EXPECT_THAT(trace, Not(HasSubstr("RewardedAd Reward received")));
}

TEST_F(RunnerAdsTest, LaterCommandsActAtOnce) {
  // The two events differ only in their number, so the trace tells which was sent while sending
  // failed and which after it was switched back. No restart follows either change, so each must
  // act on the services already running.
  std::string trace =
      run("launch\n"
          "wait 0.2\n"
          "analytics send-fails on\n"
          "call AllAdsSettings.LogEvent \"LevelFailed1\"\n"
          "analytics send-fails off\n"
          "call AllAdsSettings.LogEvent \"LevelFailed2\"\n"
          "adnet video init fail\n"
          "call AllAdsSettings.initMainMenuADs\n"
          "wait 0.5\n");
  EXPECT_EQ(status, 0) << trace;
  EXPECT_THAT(trace, HasSubstr("log: Exception Generatedanalytics: could not send event "
                               "LevelFailed1"));
  EXPECT_THAT(trace, HasSubstr("log: Logging an Event: LevelFailed2"));
  EXPECT_THAT(trace, HasSubstr("log: Init Failed: [InitFailed]: Initialisation failed"));
}

struct ErrorCase {
  const char* script;
  const char* message;
};

// The fixture already derives from `::testing::Test`, so only the parameter interface is added;
// `TestWithParam` would bring in a second `Test` base.
class RunnerAdsErrorTest : public RunnerAdsTest, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(RunnerAdsErrorTest, StopsTheScript) {
  try {
    run(GetParam().script);
    FAIL() << "no script error";
  } catch (const ScriptError& e) {
    EXPECT_EQ(e.line, 1);
    EXPECT_THAT(e.what(), HasSubstr(GetParam().message));
  }
}

// Some cases use words that are right elsewhere: `banner fill off` is accepted after `display` in
// the first test, but after `video` it is an error.
INSTANTIATE_TEST_SUITE_P(
    Mistakes, RunnerAdsErrorTest,
    ::testing::Values(ErrorCase{"adnet video banner fill off\n", "placement ID"},
                      ErrorCase{"adnet display placement video fill off\n", "video network"},
                      ErrorCase{"adnet display poster fill off\n", "'poster' is not"},
                      ErrorCase{"adnet display banner fill maybe\n", "'maybe' is not on or off"},
                      ErrorCase{"adnet display banner glow on\n", "unknown adnet setting"},
                      ErrorCase{"adnet player dance\n", "'dance' is not watch"},
                      ErrorCase{"adnet radio init ok\n", "'radio' is not display"},
                      ErrorCase{"analytics deps Sometimes\n", "not a dependency status"},
                      ErrorCase{"analytics upload now\n", "unknown analytics setting"}));

}  // namespace
}  // namespace curbside::testing
