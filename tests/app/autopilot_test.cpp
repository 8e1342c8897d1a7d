// The autopilot: its driving decisions on small routes, every shipped level driven to the
// finish with time to spare, and the `autopilot` subcommand.
#include "app/autopilot.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <iostream>

#include "scenes/levels.h"
#include "scenes/parking_layouts.h"

namespace curbside {
namespace {

using ::testing::HasSubstr;

/// A car-sized box standing at (x, z), its long side along z unless turned.
std::vector<Vec2> box(float x, float z, bool across = false) {
  const float hx = across ? 2.2f : 0.95f, hz = across ? 0.95f : 2.2f;
  return {{x - hx, z - hz}, {x + hx, z - hz}, {x - hx, z + hz}, {x + hx, z + hz}};
}

BotObstacle still(std::vector<Vec2> footprint) { return {{std::move(footprint)}, 0.25f}; }

/// A straight 400 m route north from the origin.
BotDriver straightRoad() { return BotDriver({{{0, 0}}, {{0, 400}}}); }

BotDriver::Car cruising(float speed) {
  BotDriver::Car car;
  car.speed = speed;
  car.topSpeed = 38;
  return car;
}

TEST(BotDriverTest, SlowsOnlyForWhatWillStandInItsWay) {
  // A car crossing the line 20 m ahead, from the left, sampled every quarter second.
  auto crossing = [](float startX, float metresPerSecond) {
    BotObstacle o;
    for (int k = 0; k < 13; ++k)
      o.footprints.push_back(box(startX + metresPerSecond * 0.25f * k, 20, true));
    return o;
  };
  struct Case {
    const char* what;
    std::vector<BotObstacle> obstacles;
    bool slows;
  };
  const std::vector<Case> cases = {
      {"nothing", {}, false},
      {"a car across the line ahead", {still(box(0, 20, true))}, true},
      {"a car in the next lane", {still(box(-3.5f, 20))}, false},
      {"a car behind", {still(box(0, -20))}, false},
      {"a car far beyond the look-ahead", {still(box(0, 300))}, false},
      {"a car crossing before the car gets there", {crossing(-12, 8)}, true},
      {"a car that reaches the line long after the car has passed", {crossing(-40, 2)}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BotDriver driver = straightRoad();
    const BotDriver::Car car = cruising(15);
    const DriverInput in = driver.drive(car, c.obstacles, 0.02f);
    if (c.slows) {
      EXPECT_LT(driver.targetSpeed(), car.speed);
      EXPECT_GT(in.brake, 0);
      EXPECT_EQ(in.throttle, 0);
    } else {
      EXPECT_FLOAT_EQ(driver.targetSpeed(), car.topSpeed);
      EXPECT_GT(in.throttle, 0);
    }
  }
}

TEST(BotDriverTest, StopsShortOfACarStandingAcrossTheLine) {
  BotDriver driver = straightRoad();
  const DriverInput in = driver.drive(cruising(3), {still(box(0, 6, true))}, 0.02f);
  EXPECT_FLOAT_EQ(driver.targetSpeed(), 0);
  EXPECT_FLOAT_EQ(in.brake, 1);
}

TEST(BotDriverTest, SlowsBeforeABendAndSteersIntoIt) {
  // North 100 m, then a right-angle corner to the east.
  const std::vector<BotPoint> route = {{{0, 0}}, {{0, 100}}, {{5, 105}}, {{100, 105}}};
  BotDriver far(route), near(route);
  BotDriver::Car car = cruising(30);
  far.drive(car, {}, 0.02f);
  car.position = {0, 80};
  near.drive(car, {}, 0.02f);
  EXPECT_LT(near.targetSpeed(), far.targetSpeed());
  EXPECT_LT(near.targetSpeed(), 20);

  car.position = {0, 100};  // at the corner the line goes right
  car.speed = 8;
  EXPECT_GT(near.drive(car, {}, 0.02f).steer, 0.3f);
}

TEST(BotDriverTest, FindsACarPutDownPartWayAlong) {
  BotDriver driver = straightRoad();
  BotDriver::Car car = cruising(0);
  car.position = {0.5f, 250};  // as a respawn at a checkpoint leaves it
  driver.drive(car, {}, 0.02f);
  EXPECT_NEAR(driver.progress(), 250, 1e-3f);
}

TEST(BotDriverTest, KeepsToTheCapsOfTheRoute) {
  BotDriver driver({{{0, 0}, 12}, {{0, 200}}, {{0, 400}, 25}});
  driver.drive(cruising(5), {}, 0.02f);
  EXPECT_FLOAT_EQ(driver.targetSpeed(), 12);
}

TEST(BotDriverTest, LocatesPointsAlongAndBesideTheLine) {
  BotDriver driver({{{0, 0}}, {{0, 50}}, {{50, 50}}});
  struct Case {
    Vec2 point;
    float along, side;
  };
  for (Case c : {Case{{0, 20}, 20, 0}, Case{{2, 20}, 20, 2}, Case{{-3, 30}, 30, -3},
                 Case{{20, 48}, 70, 2}}) {
    auto [along, side] = driver.locate(c.point, 0, 200);
    EXPECT_NEAR(along, c.along, 1e-3f) << c.point.x << "," << c.point.y;
    EXPECT_NEAR(side, c.side, 1e-3f) << c.point.x << "," << c.point.y;
  }
}

// Every shipped level, driven by the autopilot in the free car: it must finish each one with
// at least a tenth of the limit left, so that the limits stay fair to a player.
TEST(BotLevelsTest, EveryLevelIsFinishedWithTimeToSpare) {
  const size_t count = levels().size();
  ASSERT_EQ(count, 40u);
  std::string table = "level  limit   time  spare\n";
  for (int level = 1; level <= static_cast<int>(count); ++level) {
    const AutopilotResult r = runAutopilot(level, 0);
    table += r.finished
                 ? fmt::format("{:5}  {:5.0f}  {:5.1f}  {:4.0f}%\n", level, r.limit, r.time,
                               r.margin() * 100)
                 : fmt::format("{:5}  {:5.0f}  not finished: {}\n", level, r.limit, r.outcome);
    EXPECT_TRUE(r.finished) << describe(r);
    EXPECT_GE(r.margin(), 0.10f) << describe(r);
  }
  std::cout << table;
}

// Every parking mission of every mode, the same way: the passenger picked up and dropped
// off (or the bay parked in) without touching water, traffic or people, in time.
TEST(BotLevelsTest, EveryMissionOfEveryModeIsFinishedWithTimeToSpare) {
  for (int mode = 1; mode <= 3; ++mode)
    for (int mission = 1; mission <= parking::kMissionCounts[mode - 1]; ++mission) {
      const AutopilotResult r = runAutopilotMission(mode, mission, 0);
      EXPECT_TRUE(r.finished) << describe(r);
      EXPECT_GE(r.margin(), 0.10f) << describe(r);
      EXPECT_GT(r.time, 0) << describe(r);
      std::cout << describe(r) << '\n';
    }
}

int exitStatus(const std::string& args, std::string* out = nullptr) {
  const std::string cmd = std::string(CURBSIDE_BINARY) + " " + args + " 2>/dev/null";
  FILE* pipe = popen(cmd.c_str(), "r");
  std::string text;
  char buffer[256];
  while (pipe && fgets(buffer, sizeof buffer, pipe)) text += buffer;
  const int raw = pipe ? pclose(pipe) : -1;
  if (out) *out = text;
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

TEST(AutopilotCommandTest, PrintsTheTimeAndExitsByTheOutcome) {
  std::string out;
  EXPECT_EQ(exitStatus("autopilot 1", &out), 0);
  EXPECT_THAT(out, HasSubstr("level 1: finished in"));
  EXPECT_THAT(out, HasSubstr("to spare"));
  EXPECT_EQ(exitStatus("autopilot 2 --car 1"), 0);
  EXPECT_EQ(exitStatus("autopilot --mode 2 1", &out), 0);
  EXPECT_THAT(out, HasSubstr("career mission 1: finished in"));
  for (const char* bad : {"autopilot 0", "autopilot 41", "autopilot 1 --car 6", "autopilot",
                          "autopilot --mode 4 1", "autopilot --mode 3 2", "autopilot --mode 1 0"})
    EXPECT_EQ(exitStatus(bad), 2) << bad;
}

}  // namespace
}  // namespace curbside
