// The level format's routes: the autopilot's line, traffic and walkers on their loops, and the
// rule that no route runs through a wall.
#include "scenes/levels.h"

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/physics.h"
#include "engine/physics/bullet_physics.h"
#include "gameplay/track/traffic_route.h"
#include "scenes/gameplay_templates.h"

namespace curbside {
namespace {

// parseLevel gets its JSON as a string, and this name is what each expected error starts with.
const std::string kFile = "levels/level07.json";

/// A level around `extra` members: a spawn, a finish 100 m north and a wall across x = 10.
std::string level(const std::string& extra) {
  // The wall is 1 m wide and 200 m long, so it fills x from 9.5 to 10.5 and z from -50 to 150.
  // `extra` must not repeat timeLimit, spawn, finish or walls, because a key given twice is itself
  // an error.
  return R"({"timeLimit": 60, "spawn": {"position": [0, 1, 0]},
             "finish": {"position": [0, 1.5, 100]},
             "walls": [{"position": [10, 0.5, 50], "size": [1, 1, 200]}])" +
         (extra.empty() ? "" : ", " + extra) + "}";
}

std::string errorOf(const std::string& json) {
  // Only ContentError becomes a text to compare; an exception of another type escapes and fails
  // the test. A level that is wrongly accepted gives "no error", which matches none of the
  // expected messages.
  try {
    parseLevel(json, kFile);
  } catch (const ContentError& e) {
    return e.what();
  }
  return "no error";
}

TEST(LevelsTest, ReadsTheAutopilotsLineAndTheMoversLoops) {
  // A point of the line may be a bare [x, y, z] or an object that adds a speed; the two forms mix
  // freely in one list.
  const LevelDef d = parseLevel(level(R"(
      "botRoute": [[0, 1, 0], {"position": [0, 1, 50], "speed": 12}, [0, 1, 99]],
      "traffic": [{"position": [-4, 0.8, 30], "size": [1.9, 1.6, 4.4]},
                  {"position": [-4, 0.8, 60], "size": [1.9, 1.6, 4.4],
                   "route": [[-4, 0.8, 90]], "speed": 9}],
      "pedestrians": [{"position": [5, 0.9, 40], "route": [[-5, 0.9, 40]]}])"),
                                kFile);
  ASSERT_EQ(d.botRoute.size(), 3u);
  EXPECT_EQ(d.botRoute[1].position, Vec3(0, 1, 50));
  // A bare point keeps its speed empty instead of taking a default, so a reader can tell "not
  // given" from a number.
  EXPECT_FALSE(d.botRoute[0].speed);
  EXPECT_EQ(d.botRoute[1].speed, 12.0f);
  ASSERT_EQ(d.traffic.size(), 2u);
  EXPECT_FALSE(d.traffic[0].route);  // parked
  ASSERT_TRUE(d.traffic[1].route);
  // The points hold just what the file lists. The mover's own position, where the loop starts and
  // ends, is not added to them.
  EXPECT_EQ(d.traffic[1].route->points, std::vector<Vec3>{Vec3(-4, 0.8f, 90)});
  EXPECT_FLOAT_EQ(d.traffic[1].route->speed, 9);
  ASSERT_TRUE(d.pedestrians[0].route);
  EXPECT_FLOAT_EQ(d.pedestrians[0].route->speed, 1.5f);  // a walker's pace unless told
}

TEST(LevelsTest, ReadsTheLookWithDaylightOnGrassUnlessTold) {
  const LevelDef plain = parseLevel(level(""), kFile);
  EXPECT_EQ(plain.theme, LevelTheme::Grass);
  EXPECT_EQ(plain.timeOfDay, TimeOfDay::Day);
  const LevelDef night = parseLevel(level(R"("theme": "city", "timeOfDay": "night")"), kFile);
  EXPECT_EQ(night.theme, LevelTheme::City);
  EXPECT_EQ(night.timeOfDay, TimeOfDay::Night);
}

// Leg numbers depend on the list. In botRoute, point 0 is the first entry; for a mover it is the
// mover's own position and the route's entries start at 1. So the walker at x = 12 goes 12, 12, 8,
// and the leg that crosses the wall at x = 10 is the one from point 1 to point 2.
TEST(LevelsTest, ErrorsNameTheFieldAndTheReason) {
  struct Case {
    std::string extra, error;
  };
  for (
      const Case& c : std::vector<Case>{
          {R"("botRoute": [[0, 1, 0], [20, 1, 50], [0, 1, 99]])",
           "botRoute: the leg from point 0 to point 1 goes through walls[0]"},
          // The loop closes back on the mover's position, and that leg counts too.
          {R"("traffic": [{"position": [5, 0.8, 30], "size": [2, 2, 4], "route": [[5, 0.8, 60]]},
                           {"position": [5, 0.8, 30], "size": [2, 2, 4], "route": [[15, 0.8, 30]]}])",
           "traffic[1].route: the leg from point 0 to point 1 goes through walls[0]"},
          {R"("pedestrians": [{"position": [12, 0.9, 40], "route": [[12, 0.9, 45], [8, 0.9, 45]]}])",
           "pedestrians[0].route: the leg from point 1 to point 2 goes through walls[0]"},
          {R"("traffic": [{"position": [5, 0.8, 30], "size": [2, 2, 4], "speed": 4}])",
           "traffic[0].speed: only a mover with a \"route\" has a speed"},
          {R"("traffic": [{"position": [5, 0.8, 30], "size": [2, 2, 4], "route": []}])",
           "traffic[0].route: needs at least one point"},
          {R"("botRoute": [[0, 1, 0]])", "botRoute: needs at least two points"},
          {R"("botRoute": [[0, 1, 0], {"position": [0, 1, 9], "speed": 0}])",
           "botRoute[1].speed: must be above 0"},
          {R"("botRoute": [[0, 1, 0], [0, 1]])", "botRoute[1]: expected [x, y, z]"},
          {R"("pedestrians": [{"position": [0, 0, 0], "tag": "Dog"}])",
           "pedestrians[0].tag: expected \"Human\" or \"public\" (unknown tag \"Dog\")"},
          {R"("route": [])", "route: unknown field"},
          {R"("theme": "moon")",
           "theme: expected \"grass\", \"city\", \"lake\" or \"desert\" (unknown theme \"moon\")"},
          {R"("timeOfDay": "noon")",
           "timeOfDay: expected \"day\", \"dusk\" or \"night\" (unknown time of day \"noon\")"},
          {R"("theme": 3)", "theme: expected a text"},
      }) {
    EXPECT_EQ(errorOf(level(c.extra)), kFile + ": " + c.error) << c.extra;
  }
  // Written out in full, because level() puts in both a spawn and a finish.
  EXPECT_EQ(errorOf(R"({"timeLimit": 60, "finish": {"position": [0, 1, 9]}})"),
            kFile + ": spawn: missing");
  EXPECT_EQ(errorOf(R"({"timeLimit": 60, "spawn": {"position": [0, 1, 0]}})"),
            kFile + ": finish: missing");
}

TEST(LevelsTest, LegsCrossABoxOnlyWhereItStands) {
  LevelBox wall;
  wall.position = {0, 0.5f, 0};
  // The wall fills x from -0.5 to 0.5, y from 0 to 1 and z from -5 to 5. The legs below run at y =
  // 1, level with its top, and that height still counts as a hit.
  wall.size = {1, 1, 10};
  LevelBox turned = wall;
  turned.heading = 90;  // now 10 m along x
  LevelBox high = wall;
  // Its underside is now at y = 5.5, well over a leg at y = 1, so height has to be part of the
  // check.
  high.position.y = 6;  // a bridge deck overhead
  struct Case {
    const char* what;
    Vec3 a, b;
    // A reference, not a copy: the boxes above must outlive the table of cases.
    const LevelBox& box;
    float margin;
    bool crosses;
  };
  // The wall ends at z = 5, so a leg at z = 6 misses it by 1 m; a margin of 1.5 pushes the edge
  // out to 6.5 and the same leg hits. The leg at x = 2 misses the wall, which reaches only x =
  // 0.5, but hits the turned one, which reaches x = 5.
  for (const Case& c : std::vector<Case>{
           {"straight through", {-5, 1, 0}, {5, 1, 0}, wall, 0, true},
           {"past its end", {-5, 1, 6}, {5, 1, 6}, wall, 0, false},
           {"past its end, with room asked for", {-5, 1, 6}, {5, 1, 6}, wall, 1.5f, true},
           {"along beside it", {2, 1, -20}, {2, 1, 20}, wall, 0, false},
           {"beside a turned one", {2, 1, -20}, {2, 1, 20}, turned, 0, true},
           {"under one overhead", {-5, 1, 0}, {5, 1, 0}, high, 0, false},
           {"stopping short", {-5, 1, 0}, {-1, 1, 0}, wall, 0, false},
       }) {
    EXPECT_EQ(legCrossesBox(c.a, c.b, c.box, c.margin), c.crosses) << c.what;
  }
  // Height is left out of the distance: the point is 6 m above the leg and 3 m beside it, and the
  // answer is 3, not about 6.7.
  EXPECT_FLOAT_EQ(distanceToLeg({3, 7, 5}, {0, 1, 0}, {0, 1, 10}), 3);
  // Before the start of the leg the distance is to its end point, 4 m away. Measured to the
  // endless line through the leg it would be 0.
  EXPECT_FLOAT_EQ(distanceToLeg({0, 1, -4}, {0, 1, 0}, {0, 1, 10}), 4);
}

TEST(LevelsTest, MoversGoRoundTheirLoopsAndTellWhereTheyWillBe) {
  // The loop runs from z = 20 to z = 50 and back, 60 m, so a lap at 10 m/s takes 6 s. The times
  // and places below follow from that.
  const LevelDef d = parseLevel(level(R"(
      "traffic": [{"position": [-4, 0.8, 20], "size": [1.9, 1.6, 4.4],
                   "route": [[-4, 0.8, 50]], "speed": 10}])"),
                                kFile);
  // The engine keeps using the store, so the store is declared first and destroyed last.
  std::unique_ptr<PrefBackend> store = makeMemoryPrefs();
  Engine engine(*store, makeBulletPhysics);
  // Placed at the origin without a turn, so positions in the level file are also world positions.
  // The name given here is the root of the path looked up next.
  engine.instantiate(levelTemplate(d, "Level07", nullptr), {0, 0, 0}, {});
  GameObject* car = engine.findPath("Level07/Traffic/Traffic1");
  ASSERT_TRUE(car);
  EXPECT_EQ(car->tag, "trafic");
  ASSERT_TRUE(car->get<Rigidbody>());
  // A kinematic body is not pushed by forces or collisions, so the car holds to its route whatever
  // touches it.
  EXPECT_TRUE(car->get<Rigidbody>()->isKinematic());
  TrafficRoute& route = *car->get<TrafficRoute>();
  engine.frame(1.0f / 60);

  // Taken before the loop, while the car is still near z = 20; the next 120 frames are the 2 s it
  // looks ahead.
  const Vec3 foreseen = route.positionIn(2);
  for (int i = 0; i < 120; ++i) engine.frame(1.0f / 60);
  EXPECT_NEAR(glm::distance(car->position(), foreseen), 0, 0.25f);  // within a physics step
  EXPECT_NEAR(car->position().z, 40, 0.5f);                         // 2 s at 10 m/s from z = 20
  EXPECT_GT(car->forward().z, 0.99f);                               // facing the way it goes

  // 20 m more: out to the loop's end at z = 50 and 10 m back.
  for (int i = 0; i < 120; ++i) engine.frame(1.0f / 60);
  // The same z as 2 s earlier, now on the way back: 40 m driven is 30 out and 10 in return.
  // Position alone could not tell this from a car that had stopped, so the heading is checked as
  // well.
  EXPECT_NEAR(car->position().z, 40, 0.5f);
  EXPECT_LT(car->forward().z, -0.99f);
  // Looking 6 s ahead is exactly one lap, so the forecast has to wrap past the end of the loop and
  // land where the car is now.
  EXPECT_NEAR(glm::distance(route.positionIn(6), car->position()), 0, 0.01f);  // one lap on
}

}  // namespace
}  // namespace curbside
