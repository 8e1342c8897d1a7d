// The world drawn around a level, read from the level's own scene: the land lies under the
// roads and is flat beside them, scenery keeps clear of everything a car can reach, and the
// kerbs stop where another road joins. Distances are checked against the level files, not
// against the renderer's own reading of the scene.
#include <gtest/gtest.h>

#include <memory>

#include "app/game.h"
#include "render/world_footings.h"
#include "render/world_land.h"
#include "render/world_layout.h"
#include "render/world_mission.h"
#include "render/world_roads.h"
#include "render/world_scenery.h"
#include "scenes/levels.h"
#include "scenes/parking_layouts.h"
#include "storage/pref_keys.h"
#include "storage/prefs.h"

namespace curbside::render {
namespace {

struct Launched {
  std::unique_ptr<Game> game;
  LevelWorld world;
};

Launched launchLevel(int number) {
  auto game = std::make_unique<Game>(GameOptions{}, nullptr);
  Prefs(game->store()).SetInt("CurrentLevel", number - 1);
  game->launch("GamePlay");
  game->engine().frame(1.0f / 60);
  std::optional<LevelWorld> world = readLevelWorld(game->engine());
  if (!world) ADD_FAILURE() << "level " << number << ": no level found in the scene";
  return {std::move(game), world.value_or(LevelWorld{})};
}

// Metres from `p` to the footprint of `box` on the ground (0 inside), in the box's frame as
// the level file turns it.
float footprintDistance(Vec3 p, const LevelBox& box) {
  const float h = glm::radians(box.heading), c = std::cos(h), s = std::sin(h);
  const float x = p.x - box.position.x, z = p.z - box.position.z;
  const Vec2 local{x * c - z * s, x * s + z * c};
  return glm::length(glm::max(glm::abs(local) - Vec2{box.size.x, box.size.z} * 0.5f, Vec2{0, 0}));
}

// The level's moving things' loops, as the level file gives them.
std::vector<std::vector<Vec3>> moverLoops(const LevelDef& d) {
  std::vector<std::vector<Vec3>> loops;
  const auto add = [&](const LevelBox& body, const std::optional<LevelRoute>& route) {
    std::vector<Vec3> loop{body.position};
    if (route) loop.insert(loop.end(), route->points.begin(), route->points.end());
    loop.push_back(body.position);
    loops.push_back(loop);
  };
  for (const LevelTraffic& t : d.traffic) add(t.body, t.route);
  for (const LevelPedestrian& p : d.pedestrians) add(p.body, p.route);
  std::vector<Vec3> bot;
  for (const LevelRoutePoint& p : d.botRoute) bot.push_back(p.position);
  loops.push_back(bot);
  return loops;
}

// The top of what is drawn under `p`: the land, a road box of the level file, or a pavement,
// embankment or footing the world draws.
float drawnGroundTop(const LevelWorld& w, const LevelDef& d, const std::vector<RoadStrip>& strips,
                     Vec2 p) {
  float top = landHeight(w, p);
  for (const LevelBox& road : d.ground)
    if (footprintDistance({p.x, 0, p.y}, road) < 1e-3f)
      top = std::max(top, road.position.y + road.size.y / 2);
  for (const RoadStrip& s : strips) {
    if (s.kind == RoadStrip::Kerb) continue;  // a kerb's edge is no ground to stand a wall on
    if (s.covers(p, 1e-3f)) top = std::max(top, s.top());
  }
  return top;
}

TEST(WorldSceneryTest, EveryLevelsPropsKeepClearAndItsWallsStandOnDrawnGround) {
  const std::vector<LevelDef>& defs = levels();
  for (int n = 1; n <= int(defs.size()); ++n) {
    const LevelDef& d = defs[size_t(n) - 1];
    Launched level = launchLevel(n);
    // Every wall, at its corners, edges and centre as the level file places it, stands on
    // something drawn: no part of its foot hangs over the land or over a drop.
    std::vector<RoadStrip> strips = roadStrips(level.world);
    const std::vector<RoadStrip> footings = wallFootings(level.world, strips);
    strips.insert(strips.end(), footings.begin(), footings.end());
    for (const LevelBox& wall : d.walls) {
      const float h = glm::radians(wall.heading), foot = wall.position.y - wall.size.y / 2;
      const Vec2 x{std::cos(h), -std::sin(h)}, z{std::sin(h), std::cos(h)};
      for (float sx : {-0.5f, -0.25f, 0.0f, 0.25f, 0.5f})
        for (float sz : {-0.5f, -0.25f, 0.0f, 0.25f, 0.5f}) {
          const Vec2 p = Vec2{wall.position.x, wall.position.z} + x * (sx * wall.size.x) +
                         z * (sz * wall.size.z);
          ASSERT_GE(drawnGroundTop(level.world, d, strips, p), foot - 0.02f)
              << "level " << n << ": the wall at " << wall.position.x << ", " << wall.position.z
              << " hangs over nothing at " << p.x << ", " << p.y;
        }
    }
    const std::vector<Prop> props = placeScenery(level.world);
    ASSERT_GT(props.size(), 50u) << "level " << n << ": hardly any scenery";
    const auto loops = moverLoops(d);
    for (const Prop& p : props) {
      const std::string where = "level " + std::to_string(n) + ": " + p.model + " at " +
                                std::to_string(p.position.x) + ", " + std::to_string(p.position.z);
      for (const LevelBox& road : d.ground)
        ASSERT_GE(footprintDistance(p.position, road), kRoadClearance + p.radius - 0.01f)
            << where << " stands too near a road";
      for (const LevelBox& water : d.water)
        ASSERT_GE(footprintDistance(p.position, water), p.radius) << where << " stands in water";
      for (const auto& loop : loops)
        for (size_t i = 0; i + 1 < loop.size(); ++i)
          ASSERT_GE(distanceToLeg(p.position, loop[i], loop[i + 1]),
                    kRouteClearance + p.radius - 0.01f)
              << where << " stands on a route";
    }
  }
}

TEST(WorldSceneryTest, TheSameLevelGetsTheSameSceneryOnEveryLaunch) {
  const std::vector<Prop> first = placeScenery(launchLevel(21).world);
  const std::vector<Prop> again = placeScenery(launchLevel(21).world);
  ASSERT_EQ(first.size(), again.size());
  for (size_t i = 0; i < first.size(); ++i) {
    EXPECT_STREQ(first[i].model, again[i].model);
    EXPECT_EQ(first[i].position, again[i].position);
  }
}

TEST(WorldLandTest, TheLandLiesUnderEveryRoadAndTakesItsThemesShape) {
  const struct {
    int level;
    float highest, lowest;  // how far the land must rise above / sink below its flat base
  } cases[] = {
      {1, 5, 0},     // grass: hills
      {4, 3, 0},     // desert: dunes
      {9, 3, 0.5f},  // lake: shores, and basins under the lake's surface
      {17, 0, 0},    // city: flat all over
      {40, 0, 0},
  };
  for (const auto& c : cases) {
    const Launched level = launchLevel(c.level);
    const LevelWorld& w = level.world;
    const LevelDef& d = levels()[size_t(c.level) - 1];
    // Under every road's corners and centre, by the level file.
    for (const LevelBox& road : d.ground) {
      const float h = glm::radians(road.heading), top = road.position.y + road.size.y / 2;
      const Vec2 x{std::cos(h), -std::sin(h)}, z{std::sin(h), std::cos(h)};
      for (float sx : {-0.5f, 0.0f, 0.5f})
        for (float sz : {-0.5f, 0.0f, 0.5f}) {
          const Vec2 p = Vec2{road.position.x, road.position.z} + x * (sx * road.size.x) +
                         z * (sz * road.size.z);
          ASSERT_LE(landHeight(w, p), top - 0.2f) << "level " << c.level << ": land over a road";
        }
    }
    // The drawn mesh too, between its grid points: every corner near a road is flat land.
    const float base = landBase(w);
    float highest = 0, lowest = 0;
    for (const LandTile& tile : landTiles(w))
      for (const Vertex& v : tile.mesh) {
        highest = std::max(highest, v.position.y);
        lowest = std::min(lowest, v.position.y);
        if (w.roadDistance({v.position.x, v.position.z}) < 25) {
          ASSERT_FLOAT_EQ(v.position.y, 0) << "level " << c.level << ": a hill by the road";
        }
      }
    EXPECT_LE(base, w.roadTop - 0.2f);
    if (c.highest > 0)
      EXPECT_GT(highest, c.highest) << "level " << c.level;
    else
      EXPECT_LT(highest, 0.01f) << "level " << c.level;
    if (c.lowest > 0)
      EXPECT_LT(lowest, lakeLevel(w) - base - c.lowest) << "level " << c.level;
    else
      EXPECT_GE(lowest, 0) << "level " << c.level;
  }
}

// Every parking mission of every play mode gets a world: its own look per mode, flat land
// at the ground plane the car drives on, kerbs along the road and each bay painted, and
// scenery clear of the road, the bays, the water, the people and the autopilot's way, as
// the mission layouts place them.
TEST(WorldMissionTest, EveryMissionIsDrawnInItsModesLookWithSceneryClearOfItsWay) {
  const LevelTheme themes[] = {LevelTheme::Grass, LevelTheme::City, LevelTheme::Desert};
  for (int mode = 1; mode <= 3; ++mode)
    for (int index = 0; index < parking::kMissionCounts[mode - 1]; ++index) {
      const std::string which =
          "mode " + std::to_string(mode) + " mission " + std::to_string(index);
      auto game = std::make_unique<Game>(GameOptions{}, nullptr);
      Prefs prefs(game->store());
      prefs.SetInt(keys::kMode, mode);
      prefs.SetInt(mode == 1   ? keys::kM1LevelNbr
                   : mode == 2 ? keys::kM2LevelNbr
                               : keys::kM3LevelNbr,
                   index);
      game->launch("Parking");
      game->engine().frame(1.0f / 60);
      ASSERT_FALSE(readLevelWorld(game->engine())) << which << ": a mission is no level";
      const std::optional<MissionLook> look = shownMission(game->engine());
      ASSERT_TRUE(look) << which;
      const std::optional<LevelWorld> read = readMissionWorld(game->engine(), *look);
      ASSERT_TRUE(read) << which;
      const LevelWorld& w = *read;
      EXPECT_EQ(w.theme, themes[mode - 1]) << which;
      EXPECT_EQ(w.timeOfDay, TimeOfDay::Day) << which;
      EXPECT_FALSE(w.openEdges) << which;
      ASSERT_FALSE(w.bays.empty()) << which;

      // The car drives on the ground plane at 0 off the road too: no land stands above it
      // or sinks under it anywhere the car can reach.
      for (const LandTile& tile : landTiles(w))
        for (const Vertex& v : tile.mesh)
          if (w.ground->distance({v.position.x, v.position.z}) == 0) {
            ASSERT_FLOAT_EQ(v.position.y + landBase(w), 0) << which << ": a hill on the ground";
          }

      const std::vector<RoadStrip> strips = roadStrips(w);
      int kerbs = 0, bayLines = 0;
      for (const RoadStrip& s : strips) {
        kerbs += s.kind == RoadStrip::Kerb;
        if (s.kind != RoadStrip::BayLine) continue;
        ++bayLines;
        EXPECT_TRUE(std::any_of(w.bays.begin(), w.bays.end(),
                                [&](const Footprint& b) { return b.distance(s.centre) < 1e-3f; }))
            << which << ": paint outside every bay";
      }
      EXPECT_GE(kerbs, 2) << which;
      EXPECT_EQ(bayLines, int(4 * w.bays.size())) << which;

      const std::vector<Prop> props = placeScenery(w);
      ASSERT_GT(props.size(), 50u) << which << ": hardly any scenery";
      const std::vector<Vec2> way = parking::missionRoute(mode, index);
      ASSERT_GE(way.size(), 2u) << which;
      for (const Prop& p : props) {
        const Vec2 at{p.position.x, p.position.z};
        const std::string where =
            which + ": " + p.model + " at " + std::to_string(at.x) + ", " + std::to_string(at.y);
        if (w.ground->distance(at) == 0) {
          ASSERT_FLOAT_EQ(p.position.y, 0) << where << " stands off the ground";
        }
        ASSERT_GE(w.roadDistance(at), kRoadClearance + p.radius - 0.01f) << where << " on the road";
        ASSERT_GE(w.waterDistance(at), p.radius) << where << " in the water";
        for (const Footprint& bay : w.bays)
          ASSERT_GE(bay.distance(at), kRoadClearance + p.radius - 0.01f) << where << " in a bay";
        for (size_t i = 1; i < way.size(); ++i)
          ASSERT_GE(segmentDistance(at, way[i - 1], way[i]), kRouteClearance + p.radius - 0.01f)
              << where << " on the autopilot's way";
      }
    }
}

Footprint road(Vec2 centre, Vec2 size) {
  Footprint b;
  b.centre = centre;
  b.half = size * 0.5f;
  b.top = 0;
  b.bottom = -1;
  return b;
}

TEST(WorldRoadsTest, KerbsAndPavementsStopWhereASideRoadJoins) {
  // A straight road along z, 12 m wide, and a side road joining its +x edge at z -6..6.
  for (LevelTheme theme : {LevelTheme::Grass, LevelTheme::City}) {
    LevelWorld w;
    w.theme = theme;
    w.roads = {road({0, 0}, {12, 100}), road({26, 0}, {40, 12})};
    int kerbsOnTheJoinedEdge = 0;
    for (const RoadStrip& s : roadStrips(w)) {
      const Vec2 from = s.centre - Vec2{s.model[0].x, s.model[0].z} * 0.5f;
      const Vec2 to = s.centre + Vec2{s.model[0].x, s.model[0].z} * 0.5f;
      // Nothing lies across the mouth of the side road, on either road.
      for (float t = 0; t <= 1; t += 0.05f) {
        const Vec2 p = from + (to - from) * t;
        EXPECT_FALSE(p.x > 4 && p.x < 7 && std::abs(p.y) < 5.5f)
            << "a strip across the junction at " << p.x << ", " << p.y;
      }
      if (s.kind == RoadStrip::Kerb && std::abs(s.centre.x - 5.85f) < 0.01f) ++kerbsOnTheJoinedEdge;
      if (s.kind == RoadStrip::Pavement) {
        EXPECT_EQ(theme, LevelTheme::City);
      }
      // Kerbs are drawn within the road's edge, and stand just proud of it.
      if (s.kind == RoadStrip::Kerb) {
        EXPECT_NEAR(s.top(), kKerbProud, 1e-4);
      }
    }
    EXPECT_EQ(kerbsOnTheJoinedEdge, 2) << "the joined edge keeps its kerb either side of the mouth";
  }
}

}  // namespace
}  // namespace curbside::render
