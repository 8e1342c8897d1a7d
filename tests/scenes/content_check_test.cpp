// The content check: the shipped content is sound, each rule catches its fault, and
// `curbside check-content` fails on a broken copy of the content folder.
#include "scenes/content_check.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace curbside {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

TEST(ContentCheckTest, ShippedContentIsSound) {
  EXPECT_EQ(checkContent(contentDir()), std::vector<std::string>{});
}

/// A sound little level: a 100 m road north, its walls, a coin, a checkpoint and the line
/// (or `line`), with the members `extra` added (a checkpoint list of its own replaces one).
std::vector<std::string> problemsOf(const std::string& extra, const std::string& line = "") {
  // The default line starts at the spawn, runs through the finish box at z 96 to 98 and stops at
  // 99, just inside the road, which ends at 45 + 110 / 2 = 100.
  const std::string route = line.empty() ? R"([[0, 1, 0], [0, 1, 99]])" : line;
  const std::string checkpoint =
      extra.find("checkpoints") == std::string::npos
          ? R"("checkpoints": [{"position": [0, 1.5, 50], "size": [11, 4, 1]}],)"
          : "";
  const std::string json = R"({"timeLimit": 60, "spawn": {"position": [0, 1, 0]},
      "ground": [{"position": [0, -0.5, 45], "size": [12, 1, 110]}],
      "walls": [{"position": [-6.5, 0.5, 45], "size": [1, 1, 110]},
                {"position": [6.5, 0.5, 45], "size": [1, 1, 110]}],
      "finish": {"position": [0, 1.5, 97], "size": [11, 4, 2]},
      "coins": [{"position": [1, 1, 30]}],)" +
                           checkpoint + R"(
      "botRoute": )" + route +
                           (extra.empty() ? "" : ", " + extra) + "}";
  return checkLevel(parseLevel(json, "levels/level09.json"));
}

TEST(ContentCheckTest, EachLevelRuleCatchesItsFault) {
  EXPECT_EQ(problemsOf(""), std::vector<std::string>{});
  struct Case {
    std::string extra, line, problem, another = "";
  };
  // The can at x 4 is 4.0 m from the line at x 0. The parked car at x 0.5 is 1.9 m wide, so it
  // spans -0.45 to 1.45 and covers the line. A line ending at z 60 stops short of the finish at
  // 96. The last line overshoots to z 106 and turns back: its first leg leaves the road at the
  // road's end, z 100, and its second starts off the road, at 106, hence two problems.
  for (const Case& c : std::vector<Case>{
           {R"("parkingZones": [{"position": [3, 0.5, 70]}])", "",
            "parkingZones: a level of the normal game has none"},
           {R"("fuelCans": [{"position": [4, 1, 60]}])", "",
            "fuelCans[0]: 4.0 m off the route, out of the car's reach"},
           {R"("traffic": [{"position": [0.5, 0.8, 70], "size": [1.9, 1.6, 4.4]}])", "",
            "traffic[0]: parked on the route"},
           {R"("pedestrians": [{"position": [0.5, 0.9, 70]}])", "",
            "pedestrians[0]: standing on the route"},
           {R"("water": [{"position": [0, 0, 80], "size": [12, 1, 6]}])", "",
            "water[0]: the route runs into it"},
           {"", R"([[0, 1, 0], [0, 1, 60]])", "botRoute: does not end in the finish"},
           {"", R"([[0, 1, 10], [0, 1, 99]])", "botRoute[0]: does not start at the spawn"},
           {R"("checkpoints": [{"position": [20, 1.5, 50]}])", "",
            "checkpoints[0]: the route does not pass through it"},
           {"", R"([[0, 1, 0], [0, 1, 106], [0, 1, 97]])",
            "botRoute[0]: the leg leaves the road at (0.0, 100.0)",
            "botRoute[1]: the leg leaves the road at (0.0, 106.0)"},
       }) {
    // ElementsAre with one matcher also demands that no second problem follows, so a fault that
    // trips another rule as well fails the case. The pair is compared as whole texts, in order.
    if (c.another.empty())
      EXPECT_THAT(problemsOf(c.extra, c.line), ElementsAre(HasSubstr(c.problem)))
          << c.extra << c.line;
    else
      EXPECT_THAT(problemsOf(c.extra, c.line), ElementsAre(c.problem, c.another)) << c.line;
  }
}

TEST(ContentCheckTest, TheGarageIsALadder) {
  const float kFill = GameNumbers{}.refuelFill;
  // The mass is the same for each car, so power alone decides the power-for-mass rule. The tank
  // keeps its default, which has to hold kFill for the first check to pass.
  auto car = [](const char* name, int price, float power, float top) {
    CarDef c;
    c.name = name;
    c.price = price;
    c.tuning.enginePower = power;
    c.tuning.topSpeed = top;
    c.tuning.mass = 1000;
    return c;
  };
  EXPECT_EQ(checkCars({car("A", 0, 1, 38), car("B", 100, 1.2f, 40)}, kFill),
            std::vector<std::string>{});
  CarDef small = car("C", 100, 1.2f, 40);
  small.tuning.tankCapacity = 40;
  // A car is measured against the one just before it: the third, at top speed 30, is slower than
  // the first's 38 but equals the second's 30, so only its name is reported. The second breaks
  // three rules at once, and the last has a tank of 40 for a refuel of 60.
  EXPECT_THAT(
      checkCars({car("A", 0, 1, 38), car("B", 0, 0.9f, 30), car("A", 50, 1, 30), small}, kFill),
      ElementsAre("cars.json: cars[1].price: must be above the car before it",
                  "cars.json: cars[1].tuning.topSpeed: a dearer car may not be slower",
                  "cars.json: cars[1].tuning.power: a dearer car may not have less power "
                  "for its mass",
                  "cars.json: cars[2].name: two cars share the name A",
                  "cars.json: cars[3].tuning.tankCapacity: must hold a refuel (60)"));
  // The refill is the settings' number: a smaller one fits the small tank.
  EXPECT_EQ(checkCars({car("A", 0, 1, 38), small}, 30), std::vector<std::string>{});
}

struct Exec {
  int status = -1;
  std::string err;
};

/// `curbside check-content` on the content folder `dir`.
Exec checkCommand(const fs::path& dir) {
  // The shell creates this file inside the checked folder before the program starts, so the check
  // has to put up with it there.
  const fs::path err = dir / "stderr.txt";
  const std::string cmd = "CURBSIDE_CONTENT='" + dir.string() + "' " + CURBSIDE_BINARY +
                          " check-content >/dev/null 2>'" + err.string() + "'";
  const int raw = std::system(cmd.c_str());
  std::ifstream in(err);
  std::stringstream text;
  text << in.rdbuf();
  // std::system gives a wait status, not an exit code. A shell that did not exit normally becomes
  // -1, which is neither the 0 nor the 2 expected below.
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, text.str()};
}

TEST(ContentCheckTest, TheCommandFailsOnABrokenCopyOfTheContent) {
  const fs::path dir = fs::path(::testing::TempDir()) / "content_check_copy";
  fs::remove_all(dir);
  fs::copy(contentDir(), dir, fs::copy_options::recursive);
  EXPECT_EQ(checkCommand(dir).status, 0);

  // Level 7 loses its finish; level 8 gets a coin no car can reach.
  const fs::path seven = dir / "levels" / "level07.json", eight = dir / "levels" / "level08.json";
  std::stringstream text;
  // The whole text is read first, because opening the same path for writing empties the file.
  text << std::ifstream(seven).rdbuf();
  std::ofstream(seven) << std::regex_replace(text.str(), std::regex("\"finish\""), "\"finnish\"");
  std::stringstream other;
  other << std::ifstream(eight).rdbuf();
  // The new coin goes in front, hence coins[0] below. Its trailing comma needs a shipped coin
  // after it to keep the JSON valid.
  std::ofstream(eight) << std::regex_replace(other.str(), std::regex("\"coins\": \\["),
                                             "\"coins\": [{\"position\": [400, 1, 400]},");
  // One run has to report both files: level 7 is refused by the parser, level 8 by the rules, and
  // the first must not hide the second.
  const Exec broken = checkCommand(dir);
  EXPECT_EQ(broken.status, 2);
  EXPECT_THAT(broken.err, HasSubstr("levels/level07.json: finnish: unknown field"));
  EXPECT_THAT(broken.err, HasSubstr("levels/level08.json: coins[0]:"));
  EXPECT_THAT(broken.err, HasSubstr("out of the car's reach"));
  fs::remove_all(dir);
}

/// A copy of the shipped content with `extra` spliced in after level 8's "coins": [.
fs::path copyWithLevelEightCoins(const std::string& name, const std::string& extra) {
  // The caller removes this folder, and each test gives its own name so that two do not share one.
  // `extra` must end in a comma, and a dollar sign in it would be read as a replacement code by
  // the regex.
  const fs::path dir = fs::path(::testing::TempDir()) / name;
  fs::remove_all(dir);
  fs::copy(contentDir(), dir, fs::copy_options::recursive);
  const fs::path eight = dir / "levels" / "level08.json";
  std::stringstream text;
  text << std::ifstream(eight).rdbuf();
  std::ofstream(eight) << std::regex_replace(text.str(), std::regex("\"coins\": \\["),
                                             "\"coins\": [" + extra);
  return dir;
}

TEST(ContentCheckTest, AScreenfulOfProblemsThenACount) {
  std::string far;
  for (int i = 0; i < 30; ++i) far += fmt::format(R"({{"position": [400, 1, {}]}}, )", i);
  const fs::path dir = copyWithLevelEightCoins("content_check_many", far);
  std::ostringstream out, err;
  EXPECT_EQ(runContentCheck(dir.string(), out, err), 2);
  std::vector<std::string> lines;
  std::istringstream in(err.str());
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  // Twenty problems, a line for the other ten and the total make 22. The assertion also guards the
  // indexing below.
  ASSERT_EQ(lines.size(), 22u) << err.str();
  EXPECT_THAT(lines[19], HasSubstr("levels/level08.json: coins[19]:"));
  EXPECT_EQ(lines[20], "... and 10 more");
  EXPECT_EQ(lines[21], "check-content: 30 problems in " + dir.string());
  fs::remove_all(dir);
}

TEST(ContentCheckTest, TheAutopilotRefusesALevelOutOfRange) {
  // 1e308 fits a double but not a float, whose largest value is about 3.4e38, so the number has to
  // be refused by its range before it is used as a coordinate.
  const fs::path dir =
      copyWithLevelEightCoins("content_check_range", R"({"position": [0, 1e308, 0]}, )");
  const fs::path err = dir / "stderr.txt";
  const std::string cmd = "CURBSIDE_CONTENT='" + dir.string() + "' " + CURBSIDE_BINARY +
                          " autopilot 1 >/dev/null 2>'" + err.string() + "'";
  const int raw = std::system(cmd.c_str());
  std::stringstream text;
  text << std::ifstream(err).rdbuf();
  // The exit code means something only after a normal exit, so this stops the test otherwise.
  ASSERT_TRUE(WIFEXITED(raw));
  EXPECT_EQ(WEXITSTATUS(raw), 2);
  EXPECT_EQ(text.str(),
            "content: levels/level08.json: coins[0].position[1]: must be between -1000 and 1000\n");
  fs::remove_all(dir);
}

}  // namespace
}  // namespace curbside
