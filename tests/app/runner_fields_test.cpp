// Fields written and read by name, on the active instance of a class or on a given object,
// and the heading an object faces.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/runner_fixture.h"

namespace curbside::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Two boards, the second one deeper, and objects turned about the up axis.
GameOptions twoBoards() {
  // Only the scene list is replaced; the keeper hook from the fixture stays.
  GameOptions o = fixtureOptions();
  o.scenes = {{"Menu", [](Engine& e) {
                 buildMenu(e);  // "Board", the first active one
                 GameObject& shelf = e.createObject("Shelf");
                 // This board differs from the first in its depth and in its count of 7 instead of
                 // 0, so a lookup that picks the wrong board shows up in the value.
                 e.createObject("Second", &shelf).add<Board>().count = 7;
                 e.createObject("East").localRotation = eulerDeg(0, 90, 0);
                 // Half a degree past the wrap: -179.5 is 0.5 away from both 180 and -179, so both
                 // headings must pass with the default tolerance of 1.
                 e.createObject("Back").localRotation = eulerDeg(0, -179.5f, 0);
                 GameObject& turned = e.createObject("Turned");
                 turned.localRotation = eulerDeg(0, 30, 0);
                 // A child adds its own turn to its parent's.
                 e.createObject("Child", &turned).localRotation = eulerDeg(0, 45, 0);
               }}};
  return o;
}

TEST(RunnerFields, SetWritesTheActiveInstanceOrTheNamedObjectsComponent) {
  // The two boards get different values, so a write that lands on the wrong one is caught: count
  // is 3 on the first and 9 on the second, speed 2.0 and 0.25. `Shelf` carries no Board of its
  // own, so `Shelf:Board` has to reach the one on its child. `light` holds its 2 only because
  // `Board::reflect` copies the value back into the enum.
  const RunResult r = runFixture(
      "launch\nset Board.count 3\nset Board.speed 2\nset Board.on true\nset Board.label \"busy\"\n"
      "set Board.scores[1] 25\nset Shelf/Second:Board.count 9\nset Shelf:Board.speed 0.25\n"
      "set Board.light 2\nexpect field Board.light == 2\n"
      "expect field Board.count == 3\nexpect field Board.speed == 2.0\nexpect field Board.on == "
      "true\nexpect field Board.label == \"busy\"\nexpect field Board.scores[1] == 25\n"
      "expect field Shelf/Second:Board.count == 9\nexpect field Shelf:Board.speed == 0.25\n"
      "expect field @Board:Board.count == 3\n",
      twoBoards());
  EXPECT_EQ(r.status, 0) << r.trace;
  EXPECT_THAT(r.trace, Not(HasSubstr("pref:")));  // not one of them went to the store
}

TEST(RunnerFields, StoreKeysStayStoreKeys) {
  // No dot; a dot with no class of the game before it; any key in quotes; anything before
  // the game runs.
  const RunResult r = runFixture(
      "set Before.count 4\nlaunch\nset TotalCash 5\nset version.major 2\nset \"Board.count\" 6\n"
      "expect field Board.count == 0\n",
      twoBoards());
  EXPECT_EQ(r.status, 0) << r.trace;
  // The script's last line has already shown that the quoted `"Board.count"` left the field at 0;
  // here the same write must be in the store's trace. Without the quotes, a running game would
  // take it as the field.
  for (const char* line : {"pref: Before.count=4", "pref: TotalCash=5", "pref: version.major=2",
                           "pref: Board.count=6"})
    EXPECT_THAT(r.trace, HasSubstr(line));
}

struct FieldError {
  const char* line;
  const char* message;
};

// GoogleTest finds this by argument-dependent lookup and prints the script line for a failing
// case; without it the struct would be shown as raw bytes.
void PrintTo(const FieldError& c, std::ostream* os) { *os << c.line; }

class RunnerFieldErrors : public ::testing::TestWithParam<FieldError> {};

TEST_P(RunnerFieldErrors, StopTheScript) {
  try {
    // The `launch` is needed: before the game runs, a dotted name is a store key, so `set
    // Board.colour 1` would be written to the store without an error. It also puts the tested line
    // at 2.
    runFixture(std::string("launch\n") + GetParam().line + "\n", twoBoards());
    FAIL() << "no script error";
  } catch (const ScriptError& e) {
    EXPECT_EQ(e.line, 2);
    EXPECT_THAT(e.what(), HasSubstr(GetParam().message));
  }
}

// Several cases sit just outside what the fixture holds: `scores` has two elements, so index 5 is
// missing, `count` is an int, so 1.5 does not fit, and 1.0e39 fits a double but exceeds the
// largest float, about 3.4e38. A tolerance stops at 180 because two headings can never be further
// apart than that.
INSTANTIATE_TEST_SUITE_P(
    Cases, RunnerFieldErrors,
    ::testing::Values(FieldError{"set Board.colour 1", "Board has no field 'colour'"},
                      FieldError{"set Board.count 1.5", "Board.count does not hold 1.5"},
                      FieldError{"set Board.label 3", "Board.label does not hold 3"},
                      FieldError{"set Board.panel 1", "is an object field"},
                      FieldError{"set Board.scores[5] 1", "has no such element"},
                      FieldError{"set Board.speed 1.0e39", "the range of a float"},
                      FieldError{"set Nowhere:Board.count 1", "no object at path 'Nowhere'"},
                      FieldError{"set East:Board.count 1", "no Board on 'East'"},
                      FieldError{"set :Board.count 1", "names no object"},
                      FieldError{"expect field Shelf:Board.colour == 1", "Board has no field"},
                      FieldError{"expect rotation East 400", "is not a number in -360..360"},
                      FieldError{"expect rotation East 90 200", "is not a number in 0..180"}));

TEST(RunnerRotation, HeadingsAboutTheUpAxisWrapAround) {
  // Differences are taken the short way round: 90 and -270 are the same heading, and 0 is only 0.5
  // from 359.5. The child faces 30 + 45 = 75. The last line gives its own tolerance, so 92 against
  // 90 passes within 2.5.
  const RunResult r = runFixture(
      "launch\nexpect rotation East 90\nexpect rotation East -270\nexpect rotation Back 180\n"
      "expect rotation Back -179\nexpect rotation Turned/Child 75\nexpect rotation Board 0\n"
      "expect rotation Board 359.5\nexpect rotation East 92 2.5\n",
      twoBoards());
  EXPECT_EQ(r.status, 0) << r.trace;

  // 88 is 2 degrees from 90, more than the default tolerance of 1, so the expectation fails and
  // the status is 1.
  const RunResult off = runFixture("launch\nexpect rotation East 88\n", twoBoards());
  EXPECT_EQ(off.status, 1);
  EXPECT_THAT(off.trace,
              HasSubstr("expected East facing 88 degrees (within 1), found 90.0 degrees"));
}

}  // namespace
}  // namespace curbside::testing
