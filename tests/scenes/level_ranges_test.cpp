// The ranges a level keeps: every number within its bounds, every list within its count
// (counted before any entry is read), and no key given twice.
#include <gtest/gtest.h>

#include "scenes/content.h"
#include "scenes/levels.h"

namespace curbside {
namespace {

const std::string kFile = "levels/level12.json";

/// A level with the clock `timeLimit` and the members `extra`: a spawn, a finish 100 m north.
std::string level(const std::string& extra, const std::string& timeLimit = "60") {
  return R"({"timeLimit": )" + timeLimit + R"(, "spawn": {"position": [0, 1, 0]},
             "finish": {"position": [0, 1.5, 100]})" +
         (extra.empty() ? "" : ", " + extra) + "}";
}

std::string errorOf(const std::string& json) {
  try {
    parseLevel(json, kFile);
  } catch (const ContentError& e) {
    return e.what();
  }
  return "no error";
}

/// `count` copies of `entry`, as a JSON list.
std::string listOf(size_t count, const std::string& entry) {
  std::string out = "[";
  for (size_t i = 0; i < count; ++i) out += (i ? ", " : "") + entry;
  return out + "]";
}

TEST(LevelRangesTest, ANumberOutOfItsRangeIsNamedWithTheRange) {
  struct Case {
    std::string timeLimit, extra, error;
  };
  for (
      const Case& c : std::vector<Case>{
          // The clock: past an hour the HUD's whole seconds overflow; 1e39 is inf as a float.
          {"1e12", "", "timeLimit: must be at most 3600"},
          {"1e39", "", "timeLimit: must be at most 3600"},
          {"3600.5", "", "timeLimit: must be at most 3600"},
          {"0", "", "timeLimit: must be above 0"},
          // Positions: checked as the double the file holds, before it becomes a float.
          {"60", R"("coins": [{"position": [0, 1e308, 5]}])",
           "coins[0].position[1]: must be between -1000 and 1000"},
          {"60", R"("walls": [{"position": [-5000.5, 0, 0], "size": [1, 1, 1]}])",
           "walls[0].position[0]: must be between -5000 and 5000"},
          {"60",
           R"("traffic": [{"position": [0, 1, 0], "size": [2, 2, 4], "route": [[0, 1, 6000]]}])",
           "traffic[0].route[0][2]: must be between -5000 and 5000"},
          {"60", R"("botRoute": [[0, 1, 0], {"position": [0, -1001, 9]}])",
           "botRoute[1].position[1]: must be between -1000 and 1000"},
          // Sizes, headings, speeds and the rest.
          {"60", R"("ground": [{"position": [0, 0, 0], "size": [4, 1, 10001]}])",
           "ground[0].size: every side must be at most 10000"},
          {"60", R"("water": [{"position": [0, 0, 0], "size": [4, 1e300, 4]}])",
           "water[0].size[1]: too large a number"},
          {"60", R"("rider": {"position": [0, 0, 0], "size": [0, 1, 1], "path": [[0, 0, 9]]})",
           "rider.size: every side must be above 0"},
          {"60", R"("arrows": [{"position": [0, 1, 5], "heading": 1e30}])",
           "arrows[0].heading: must be between -360 and 360"},
          {"60",
           R"("traffic": [{"position": [0, 1, 0], "size": [2, 2, 4], "route": [[0, 1, 9]], "speed": 1e6}])",
           "traffic[0].speed: must be at most 100"},
          {"60", R"("rider": {"position": [0, 0, 0], "speed": 101, "path": [[0, 0, 9]]})",
           "rider.speed: must be at most 100"},
          {"60", R"("botRoute": [[0, 1, 0], {"position": [0, 1, 9], "speed": 1e9}])",
           "botRoute[1].speed: must be at most 100"},
          {"60", R"("messages": [{"text": "Hi", "seconds": 1e9}])",
           "messages[0].seconds: must be at most 3600"},
          {"60",
           R"("spinners": [{"position": [0, 1, 9], "size": [4, 1, 1], "speed": 2, "curve": [[0, 1], [3, 1e300]]}])",
           "spinners[0].curve[1][1]: must be between -100 and 100"},
          {"60",
           R"("spinners": [{"position": [0, 1, 9], "size": [4, 1, 1], "speed": 2, "curve": [[-1, 1]]}])",
           "spinners[0].curve[0][0]: must be between 0 and 3600"},
          {"60",
           R"("spinners": [{"position": [0, 1, 9], "size": [4, 1, 1], "speed": 1e20, "curve": [[0, 1]]}])",
           "spinners[0].speed: must be between -100 and 100"},
      }) {
    EXPECT_EQ(errorOf(level(c.extra, c.timeLimit)), kFile + ": " + c.error) << c.extra;
  }
}

TEST(LevelRangesTest, TheBoundsThemselvesAreKept) {
  const LevelDef d = parseLevel(level(R"(
      "walls": [{"position": [-5000, -1000, 5000], "size": [10000, 1, 0.01], "heading": -360}],
      "traffic": [{"position": [0, 1000, 0], "size": [2, 2, 4], "route": [[0, 1000, 9]],
                   "speed": 100}])",
                                      "3600"),
                                kFile);
  EXPECT_FLOAT_EQ(d.timeLimit, 3600);
  EXPECT_EQ(d.walls[0].position, Vec3(-5000, -1000, 5000));
  EXPECT_FLOAT_EQ(d.traffic[0].route->speed, 100);
}

TEST(LevelRangesTest, AListIsCountedBeforeAnyEntryIsRead) {
  const std::string coin = R"({"position": [0, 1, 5]})";
  const std::string wall = R"({"position": [0, 0, -50], "size": [1, 1, 1]})";
  struct Case {
    std::string extra, error;
  };
  for (const Case& c : std::vector<Case>{
           {R"("coins": )" + listOf(501, coin), "coins: 501 entries, at most 500"},
           // Not one entry is looked at: the count alone refuses the list.
           {R"("coins": )" + listOf(100000, "0"), "coins: 100000 entries, at most 500"},
           {R"("walls": )" + listOf(2001, wall), "walls: 2001 entries, at most 2000"},
           {R"("ground": )" + listOf(2001, wall), "ground: 2001 entries, at most 2000"},
           {R"("checkpoints": )" + listOf(501, coin), "checkpoints: 501 entries, at most 500"},
           {R"("pedestrians": )" + listOf(201, coin), "pedestrians: 201 entries, at most 200"},
           {R"("messages": )" + listOf(21, R"({"text": "Hi"})"),
            "messages: 21 entries, at most 20"},
           {R"("botRoute": )" + listOf(2001, "[0, 1, 0]"), "botRoute: 2001 entries, at most 2000"},
           // The movers share one budget of route points.
           {R"("traffic": [{"position": [0, 1, 0], "size": [2, 2, 4], "route": )" +
                listOf(1500, "[0, 1, 9]") +
                R"(}, {"position": [0, 1, 0], "size": [2, 2, 4], "route": )" +
                listOf(501, "[0, 1, 9]") + "}]",
            "traffic[1].route: 501 points, more than the 2000 all movers' routes may hold "
            "together"},
           // Seven legs across the whole level and back: the content check would walk 56 km.
           {R"("botRoute": )" + listOf(4, "[-4000, 1, 0], [4000, 1, 0]"),
            "botRoute: 56000 m long, at most 50000"},
       }) {
    EXPECT_EQ(errorOf(level(c.extra)), kFile + ": " + c.error) << c.extra.substr(0, 60);
  }
}

TEST(LevelRangesTest, AKeyGivenTwiceIsNamedWhereItStands) {
  struct Case {
    std::string json, error;
  };
  for (const Case& c : std::vector<Case>{
           {R"({"timeLimit": 60, "timeLimit": 5, "spawn": {"position": [0, 1, 0]},
               "finish": {"position": [0, 1.5, 100]}})",
            "timeLimit: the key \"timeLimit\" is given twice"},
           // The same key in sibling objects is no duplicate; the place counts every element
           // before it, lists and numbers alike.
           {level(R"("coins": [{"position": [0, 1, 5]},
                               {"position": [0, 1, 9], "heading": 0, "heading": 90}])"),
            "coins[1].heading: the key \"heading\" is given twice"},
           {level(R"("botRoute": [[0, 1, 0], {"position": [0, 1, 9], "speed": 3, "speed": 9}])"),
            "botRoute[1].speed: the key \"speed\" is given twice"},
           {level(R"("spawn": {"position": [0, 1, 0]})"),
            "spawn: the key \"spawn\" is given twice"},
       }) {
    EXPECT_EQ(errorOf(c.json), kFile + ": " + c.error);
  }
}

}  // namespace
}  // namespace curbside
