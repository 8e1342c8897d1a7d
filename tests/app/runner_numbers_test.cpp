// Numbers in scripts: each has a range, and a number outside it (or NaN, or one too large to
// read) stops the script at its line instead of overflowing into the wrong run.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/runner_fixture.h"

namespace curbside::testing {
namespace {

using ::testing::HasSubstr;

struct BadNumber {
  const char* script;
  const char* message;
};

void PrintTo(const BadNumber& c, std::ostream* os) { *os << c.script; }

class ScriptNumbers : public ::testing::TestWithParam<BadNumber> {};

TEST_P(ScriptNumbers, OutOfRangeStopsAtTheLine) {
  const BadNumber& c = GetParam();
  std::ostringstream out;
  Runner runner(fixtureOptions(), out);
  try {
    runner.run(parseScript(std::string("launch\n") + c.script + "\n"));
    FAIL() << "no script error";
  } catch (const ScriptError& e) {
    EXPECT_EQ(e.line, 2);
    EXPECT_THAT(e.what(), HasSubstr(c.message));
  }
  EXPECT_LE(runner.clock(), 1.0);  // nothing ran for the bad line
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptNumbers,
    ::testing::Values(
        // Times: at most a day, and never NaN.
        BadNumber{"wait 36000000", "'36000000' is not a number in 0..86400"},
        BadNumber{"wait 99999999999", "is not a number in 0..86400"},
        BadNumber{"wait 30000000000", "is not a number in 0..86400"},
        BadNumber{"wait 1.0e300", "is not a number in 0..86400"},
        BadNumber{"wait 86400.02", "is not a number in 0..86400"},
        BadNumber{"wait nan", "'nan' is not a number"},
        BadNumber{"wait 1.0e999", "'1.0e999' is not a number"},
        BadNumber{"wait 99999999999999999999", "is not a number"},
        BadNumber{"until \"X\" 1.0e300", "is not a number in 0..86400"},
        BadNumber{"clock 1.0e39", "is not a number in 0..86400"},
        BadNumber{"clock -1", "a time cannot be negative"},
        BadNumber{"frames 10000001", "is not an integer in 0..10000000"},
        // What the player's hands give.
        BadNumber{"drive 0.5 nan.", "is not a number"},
        BadNumber{"drive 1.01 0", "'1.01' is not a number in -1..1"},
        BadNumber{"pointer down 1.0e9 0", "is not a number in -100000..100000"},
        BadNumber{"drag Board 200000", "is not a number in -100000..100000"},
        BadNumber{"touches 11", "'11' is not an integer in 0..10"},
        BadNumber{"slide Canvas/Volume 1.0e39", "the range of a float"},
        // Values written into the game: finite once they are floats.
        BadNumber{"set Volume 1.0e39", "the range of a float"},
        BadNumber{"set Speed 3.5e38", "the range of a float"},
        BadNumber{"call Board.Scale 1.0e39", "the range of a float"},
        BadNumber{"adnet display all latency 1.0e12", "is not a number in 0..3600000"}));

TEST(ScriptNumbers, EdgesOfTheRangesAreAccepted) {
  const RunResult r = runFixture(
      "launch\nwait 0\nframes 0\ndrive 1 -1 1\ntouches 10\nset Volume 3.4e38\n"
      "adnet display all latency 3600000\npointer down -100000 100000\nuntil \"never\" 0\n");
  EXPECT_EQ(r.status, 1);  // only the until, which saw nothing in no time
  EXPECT_THAT(r.trace, HasSubstr("pref: Volume=3.4e+38"));
}

}  // namespace
}  // namespace curbside::testing
