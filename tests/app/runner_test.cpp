// The runner against a small fixture game, in process.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/runner_fixture.h"
#include "scenes/content.h"

namespace curbside::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Scripts run whole through `runFixture` on the Menu and Level game, and the tests judge the
// returned status and trace: compared in full where order and time stamps matter, otherwise by
// phrase or by number of occurrences. A script without `launch` starts the game by itself once its
// set-up commands are done. The tests separate three outcomes: a failed expectation adds a FAIL
// line, gives status 1 and lets the script go on; a mistake in the script throws `ScriptError`
// with its line; and broken content or a bad data folder makes `runScriptFile` return 2 with a
// message on the error stream.
int countOf(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST(Runner, StampsLinesWithFramesTimesFrameTime) {
  // The `call` prints nothing itself, so three lines are the entire trace; the full comparison
  // would also catch an added one.
  auto r = runFixture("launch\nwait 1\ncall Board.Say \"x\"\nframes 3\nset Volume 0.25\n");
  EXPECT_EQ(r.status, 0);
  // The board's one-second delayed call lands on frame 60; three frames later is 1.050.
  EXPECT_EQ(r.trace,
            "[000.000] scene: Menu\n"
            "[001.000] log: tick\n"
            "[001.050] pref: Volume=0.25\n");
}

TEST(Runner, HonoursTheFrameRate) {
  GameOptions o = fixtureOptions();
  // At 10 frames a second, 5 frames take 0.5 s; at the usual 60 they would end at 0.083.
  o.fps = 10;
  auto r = runFixture("frames 5\nset A 1\n", o);
  EXPECT_THAT(r.trace, HasSubstr("[000.500] pref: A=1"));
}

TEST(Runner, SetUpCommandsComeBeforeTheImplicitLaunch) {
  // All three lines carry the stamp 0, so only their order shows that both writes came before the
  // scene was built.
  auto r = runFixture("set privacy 1\nset Volume 0.5\nexpect pref privacy == 1\nframes 1\n");
  EXPECT_EQ(r.trace,
            "[000.000] pref: privacy=1\n"
            "[000.000] pref: Volume=0.5\n"
            "[000.000] scene: Menu\n");
  // Once running, the engine traces the write itself, once.
  r = runFixture("launch\nset TotalCash 500\n");
  EXPECT_EQ(countOf(r.trace, "pref: TotalCash=500"), 1);
}

TEST(Runner, LaunchIntoASceneBuildsTheLongLivedObjectsFirst) {
  auto r = runFixture("launch Level\nexpect scene Level\nexpect active Keeper\n");
  EXPECT_EQ(r.status, 0) << r.trace;
  EXPECT_EQ(r.trace, "[000.000] log: keeper awake\n[000.000] scene: Level\n");
  // A plain launch starts at scene 0 and builds no keeper of its own.
  r = runFixture("launch\nexpect scene Menu\n");
  EXPECT_EQ(r.status, 0);
  // The options are the same as in the first run and still hold the keeper's builder, so the
  // missing line shows that a plain launch does not call it.
  EXPECT_THAT(r.trace, Not(HasSubstr("keeper")));
}

TEST(Runner, RestartKeepsTheStoreAndTheLaunchScene) {
  auto r = runFixture(
      "launch Level\nset Coins 7\nwait 0.5\nrestart\n"
      "expect scene Level\nexpect pref Coins == 7\nexpect active Keeper\n");
  EXPECT_EQ(r.status, 0) << r.trace;
  // One line for the first launch and one for the restart: the long-lived objects are built anew,
  // while the store still holds the 7 coins.
  EXPECT_EQ(countOf(r.trace, "keeper awake"), 2);
  // The clock runs on across the restart.
  EXPECT_THAT(r.trace, HasSubstr("[000.500] scene: Level"));
}

TEST(Runner, ClicksAsAPlayer) {
  // Inactive and non-interactable buttons do nothing; the play button's load lands at the
  // end of the next frame.
  auto r = runFixture(
      "click Canvas/Hidden\nclick Canvas/Locked\nclick Canvas/Play\nexpect scene Menu\n"
      "frames 1\nexpect scene Level\n");
  EXPECT_EQ(r.status, 0) << r.trace;
  // The callbacks of the hidden and the locked button would each log a line with this word.
  EXPECT_THAT(r.trace, Not(HasSubstr("clicked")));
  // One frame at 60 a second is 0.0167 s, stamped as 0.017. The script still expects Menu just
  // before that frame, so the click alone must not have switched scenes.
  EXPECT_THAT(r.trace, HasSubstr("[000.017] scene: Level"));
}

TEST(Runner, SlidesAndSceneLoads) {
  // `slide` acts within the current frame and is stamped 0, while `scene` takes a frame to
  // complete the load, so the next line can expect Level without a `frames` of its own.
  auto r = runFixture("slide Canvas/Volume 0.5\nscene Level\nexpect scene Level\n");
  EXPECT_EQ(r.status, 0) << r.trace;
  EXPECT_THAT(r.trace, HasSubstr("[000.000] pref: Volume=0.5\n[000.017] scene: Level"));
}

TEST(Runner, CallsOperationsWithTypedArguments) {
  // From the fixture's starting values: count is 0 + 3 - 1 = 2, speed is 1.5 * 2.0 = 3.0, and `on`
  // goes from false to true. `scores[1]` is left at 20, which tests the equal side of `>=`.
  auto r = runFixture(
      "call Board.Add 3\ncall Board.Add -1\ncall Board.Say \"two words\"\ncall Board.Scale 2.0\n"
      "call Board.Toggle\n"
      "expect field Board.count == 2\nexpect field Board.label == \"two words\"\n"
      "expect field Board.speed == 3.0\nexpect field Board.speed > 2\n"
      "expect field Board.on == true\nexpect field Board.scores[1] >= 20\n");
  EXPECT_EQ(r.status, 0) << r.trace;
}

TEST(Runner, ExpectationsFailWithLineAndFoundValueAndTheRunGoesOn) {
  auto r = runFixture(
      "launch\n"
      "expect pref Missing == 0\n"         // a missing key compares as 0
      "expect pref Missing > 0\n"          // line 3 fails
      "expect field Board.count != 0\n"    // line 4 fails
      "expect text Board.title \"Bye\"\n"  // line 5 fails
      "expect inactive Board.panel\n"
      "expect active Canvas/Panel\n"       // line 7 fails
      "expect scene Level\n"               // line 8 fails
      "expect no-trace \"scene: Menu\"\n"  // line 9 fails
      "set Reached 1\n");
  EXPECT_EQ(r.status, 1);
  // The phrase stops at "found", so the test does not fix how a missing key's value is printed.
  EXPECT_THAT(r.trace, HasSubstr("expect: FAIL line 3: expected pref Missing > 0, found"));
  EXPECT_THAT(r.trace, HasSubstr("FAIL line 4: expected Board.count != 0, found 0"));
  EXPECT_THAT(r.trace,
              HasSubstr("FAIL line 5: expected Board.title to read \"Bye\", found \"Hello\""));
  EXPECT_THAT(r.trace, HasSubstr("FAIL line 7: expected Canvas/Panel active, found inactive"));
  EXPECT_THAT(r.trace, HasSubstr("FAIL line 8: expected scene Level, found scene Menu"));
  // The line that broke the expectation is quoted with its time stamp, so the report shows when it
  // was printed.
  EXPECT_THAT(r.trace, HasSubstr("FAIL line 9: expected no trace line containing \"scene: Menu\", "
                                 "found [000.000] scene: Menu"));
  EXPECT_EQ(countOf(r.trace, "FAIL"), 6);
  EXPECT_THAT(r.trace, HasSubstr("pref: Reached=1"));
}

TEST(Runner, ReferencesReachObjectsThroughFieldsAndPaths) {
  // `Board.items` holds the inactive panel first and the active title second, so the two indexed
  // lines need opposite results.
  auto r = runFixture(
      "expect text Board.title \"Hello\"\n"
      "expect text Canvas/Title \"Hello\"\n"
      "expect text Canvas/Badge \"badge\"\n"  // a label on a child
      "expect inactive Board.items[0]\n"
      "expect active Board.items[1]\n"
      "expect active @Board\n"
      "expect text Board.label \"idle\"\n");  // a plain text field reads as a label
  EXPECT_EQ(r.status, 0) << r.trace;
  // A new run starts with a fresh board whose label is "idle" again; after the call the
  // expectation must read the present value, "hi".
  r = runFixture("call Board.Say \"hi\"\nexpect text Board.label \"idle\"\n");
  EXPECT_THAT(r.trace,
              HasSubstr("FAIL line 2: expected Board.label to read \"idle\", found \"hi\""));
}

TEST(Runner, TraceExpectationsIgnoreTheirOwnFailLines) {
  // The first FAIL line itself contains "nowhere". If it were searched too, the second expectation
  // would find it and pass, leaving a count of 1.
  auto r = runFixture("launch\nexpect trace \"nowhere\"\nexpect trace \"nowhere\"\n");
  EXPECT_EQ(countOf(r.trace, "FAIL"), 2);
}

TEST(Runner, UntilStepsThroughOccurrencesAndTimesOut) {
  // The tick comes at 1.000, inside the 2 s allowed. The third `until` starts from there and gives
  // up 0.5 s later, so its FAIL line and the write after it are both stamped 1.500.
  auto r = runFixture(
      "until \"scene: Menu\"\n"  // already printed: found at once
      "until \"log: tick\" 2\n"
      "until \"log: tick\" 0.5\n"  // the only tick was the previous wait's
      "set After 1\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_THAT(r.trace, HasSubstr("[001.000] log: tick"));
  EXPECT_THAT(r.trace, HasSubstr("[001.500] expect: FAIL line 3: expected a trace line "
                                 "containing \"log: tick\" within 0.5 s, found none"));
  EXPECT_THAT(r.trace, HasSubstr("[001.500] pref: After=1"));
}

TEST(Runner, UntilStillSeesAnEarlierLineOfTheFrameItLastMatchedIn) {
  // Both lines come in the launch's frame, the keeper's first: waiting for them in the other
  // order must not lose the keeper's, and it is matched only once.
  auto r = runFixture(
      "launch Level\n"
      "until \"scene: Level\" 0.1\n"
      "until \"keeper awake\" 0.1\n"
      "until \"keeper awake\" 0.1\n");
  EXPECT_EQ(countOf(r.trace, "FAIL"), 1) << r.trace;
  EXPECT_THAT(r.trace, HasSubstr("FAIL line 4:"));
}

TEST(Runner, DragsCallTheElementHooksAndMoveTheMouseAxis) {
  // The mouse axis is a tenth of the distance moved: 40 gives 4.0 and 20 gives 2.0. The board
  // keeps the last value other than zero, so 2.0 can still be read after `pointer up`, and it must
  // have replaced the earlier 4.0.
  auto r = runFixture(
      "drag Board 40\nexpect field Board.dragged == 40.0\nexpect field Board.dragEnded == true\n"
      "expect field Board.lastMouseX == 4.0\n"
      "pointer down 10 10\npointer move 20 0\npointer up\nexpect field Board.lastMouseX == 2.0\n");
  EXPECT_EQ(r.status, 0) << r.trace;
}

TEST(Runner, AddedCommandsAndExpectationsJoinTheLanguage) {
  // Commands and expectations are registered by free functions and not on a runner, so it is done
  // before `runFixture` builds one. The final `true` marks `greet` as a set-up command, which may
  // run before the launch without causing it.
  registerRunnerCommand(
      "greet", [](RunnerContext& ctx, const std::vector<std::string>& a) { ctx.emit("log", a[0]); },
      true);
  // The arguments start after the kind's name, so `a[0]` is the number in `expect count 2`.
  registerExpectKind("count", [](RunnerContext& ctx, const std::vector<std::string>& a) {
    auto& board = dynamic_cast<Board&>(ctx.activeInstance("Board"));
    // `fail` takes what was expected and what was found and makes the FAIL line from them, here
    // "expected count 3, found 2".
    if (board.count != ctx.parseInt(a[0])) ctx.fail("count " + a[0], std::to_string(board.count));
  });
  auto r = runFixture("greet hi\ncall Board.Add 2\nexpect count 2\nexpect count 3\n");
  // A set-up command runs before the launch it does not trigger.
  EXPECT_EQ(r.trace.find("[000.000] log: hi\n[000.000] scene: Menu\n"), 0u) << r.trace;
  EXPECT_THAT(r.trace, HasSubstr("FAIL line 4: expected count 3, found 2"));
}

TEST(Runner, SameScriptSameTrace) {
  // The script passes through a launch, a scene load, a click, an `until`, a restart and the
  // delayed tick. Both runs share one process, so state left over from the first would show as a
  // difference in the second trace.
  const std::string script =
      "set privacy 1\nlaunch Level\nwait 0.3\nscene Menu\nclick Canvas/Play\nuntil \"Level\"\n"
      "restart\nwait 1.2\n";
  EXPECT_EQ(runFixture(script).trace, runFixture(script).trace);
}

struct ScriptErrorCase {
  const char* script;
  int line;
  const char* message;
};

class RunnerScriptErrors : public ::testing::TestWithParam<ScriptErrorCase> {};

TEST_P(RunnerScriptErrors, StopWithTheLine) {
  const auto& c = GetParam();
  try {
    runFixture(c.script);
    FAIL() << "no script error for: " << c.script;
  } catch (const ScriptError& e) {
    EXPECT_EQ(e.line, c.line);
    EXPECT_THAT(e.what(), HasSubstr(c.message));
  }
}

// Close cases must give different messages: unquoted `three` is read as a number and rejected at
// once, while quoted "three" is a proper text that then does not fit the int of `Board.Add`.
INSTANTIATE_TEST_SUITE_P(
    Cases, RunnerScriptErrors,
    ::testing::Values(
        ScriptErrorCase{"launch\nwait 1\nfly away\n", 3, "unknown command 'fly'"},
        ScriptErrorCase{"expect colour red\n", 1, "unknown expectation 'colour'"},
        ScriptErrorCase{"launch\nwait\n", 2, "usage: wait SECONDS"},
        ScriptErrorCase{"wait soon\n", 1, "'soon' is not a number"},
        ScriptErrorCase{"set A 1.x\n", 1, "'1.x' is not a number"},
        ScriptErrorCase{"\n\ncall Nobody.Run\n", 3, "no active instance of class 'Nobody'"},
        ScriptErrorCase{"call Board.Fly\n", 1, "Board has no operation 'Fly'"},
        ScriptErrorCase{"call Board.Add\n", 1, "Board.Add takes 1 argument(s), not 0"},
        ScriptErrorCase{"call Board.Add \"three\"\n", 1, "the arguments do not fit"},
        ScriptErrorCase{"call Board.Add three\n", 1, "'three' is not a number"},
        ScriptErrorCase{"expect field Board.colour == 1\n", 1, "Board has no field 'colour'"},
        ScriptErrorCase{"expect field Board.count ~ 1\n", 1, "'~' is not one of"},
        ScriptErrorCase{"expect field Board.label < \"a\"\n", 1, "texts compare only"},
        ScriptErrorCase{"click Canvas/Nowhere\n", 1, "no object at path 'Canvas/Nowhere'"},
        ScriptErrorCase{"click Canvas/Title\n", 1, "no button at 'Canvas/Title'"},
        ScriptErrorCase{"expect active Board.count\n", 1, "not an object or widget field"},
        ScriptErrorCase{"launch Garage\n", 1, "no scene 'Garage'"},
        // Only set-up commands come before a launch; a running game is restarted instead.
        ScriptErrorCase{"until \"x\n", 1, "unterminated quote"}));

TEST(Runner, ContentAndDataFolderErrorsExitTwoWithTheirMessage) {
  GameOptions broken = fixtureOptions();
  // Only the first scene's builder is replaced, and the script's plain `launch` starts there, so
  // the error is thrown while the scene is being built.
  broken.scenes[0].build = [](Engine&) { throw ContentError("cars.json: price: not a number"); };
  const std::string dir = ::testing::TempDir() + "runner_content";
  // `runScriptFile` takes a path, unlike `runFixture`, so the script has to exist on disk.
  const std::string script = dir + ".run";
  FILE* f = std::fopen(script.c_str(), "w");
  std::fputs("launch\n", f);
  std::fclose(f);
  std::ostringstream out, err;
  // 2 keeps such errors apart from the 1 that a failed expectation gives.
  EXPECT_EQ(runScriptFile(script, broken, out, err), 2);
  EXPECT_EQ(err.str(), "cars.json: price: not a number\n");

  // Emptied so that the checks below see only the second run's message.
  err.str("");
  GameOptions noFolder = fixtureOptions();
  noFolder.dataDir = script + "/data";  // under a plain file: cannot be made
  EXPECT_EQ(runScriptFile(script, noFolder, out, err), 2);
  EXPECT_THAT(err.str(), HasSubstr(noFolder.dataDir));
  // A single line break means the message is one line, like the content error above.
  EXPECT_EQ(countOf(err.str(), "\n"), 1);
}

}  // namespace
}  // namespace curbside::testing
