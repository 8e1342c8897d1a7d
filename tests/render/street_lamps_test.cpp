// Where the lamp posts stand: beside a road's long sides, off every road, out of walls and
// water, clear of the autopilot's line and the rounds of traffic, within reach of the edge,
// on ground that is drawn under them; the same on every launch. Tried on a small junction,
// on a road over a drop, and on every level that has them.
#include "render/street_lamps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "app/game.h"
#include "render/world_land.h"
#include "render/world_roads.h"
#include "storage/prefs.h"

namespace curbside::render {
namespace {

FlatBox box(Vec3 centre, Vec3 size, float heading = 0) {
  const Quat turn = eulerDeg(0, heading, 0);
  return {centre, turn * kRight, turn * kForward, size.x / 2, size.z / 2, centre.y + size.y / 2};
}

float flatDistance(Vec3 a, Vec3 b) { return glm::length(glm::vec2{a.x - b.x, a.z - b.z}); }

/// How far `p` lies outside a box's footprint (0 on it).
float beyondEdge(const FlatBox& b, Vec3 p) {
  const Vec3 d{p.x - b.centre.x, 0, p.z - b.centre.z};
  const float x = std::max(std::abs(glm::dot(d, b.axisX)) - b.halfX, 0.0f);
  const float z = std::max(std::abs(glm::dot(d, b.axisZ)) - b.halfZ, 0.0f);
  return std::hypot(x, z);
}

float distanceToLine(Vec3 p, const std::vector<Vec3>& line) {
  float best = INFINITY;
  for (size_t i = 0; i + 1 < line.size(); ++i) {
    const glm::vec2 a{line[i].x, line[i].z}, b{line[i + 1].x, line[i + 1].z}, q{p.x, p.z};
    const float t = std::clamp(glm::dot(q - a, b - a) / glm::dot(b - a, b - a), 0.0f, 1.0f);
    best = std::min(best, glm::length(q - (a + (b - a) * t)));
  }
  return best;
}

/// Every rule a post keeps, checked on each of `posts`.
void expectEveryPostInItsPlace(const LampGround& g, const std::vector<LampPost>& posts,
                               const std::string& where) {
  for (const LampPost& post : posts) {
    const Vec3 p = post.base;
    // The arm reaches over the road: its end, a little over a metre along the post's
    // heading, is at or near a road.
    const Vec3 reach = p + eulerDeg(0, post.heading, 0) * kForward * 1.2f;
    float nearestEdge = INFINITY, reachEdge = INFINITY, roadTop = 0;
    for (const FlatBox& road : g.roads) {
      EXPECT_FALSE(road.covers(p, 0.1f)) << where << ": a post on a road at " << p.x << ", " << p.z;
      if (beyondEdge(road, p) < nearestEdge) nearestEdge = beyondEdge(road, p), roadTop = road.top;
      reachEdge = std::min(reachEdge, beyondEdge(road, reach));
    }
    EXPECT_LT(reachEdge, 1) << where << ": the arm turned away from the road";
    EXPECT_LT(std::abs(p.y - roadTop), 1) << where << ": the foot at the road's height";
    EXPECT_LE(nearestEdge, kLampMostBeyondEdge) << where << ": a post far off the road";
    for (const FlatBox& wall : g.walls)
      EXPECT_FALSE(wall.covers(p, 0.1f)) << where << ": in a wall";
    for (const FlatBox& water : g.water) EXPECT_FALSE(water.covers(p, 0)) << where << ": in water";
    EXPECT_GE(distanceToLine(p, g.route), kLampRouteClearance) << where << ": on the bot's line";
    for (const auto& round : g.rounds)
      EXPECT_GE(distanceToLine(p, round), kLampRoundClearance) << where << ": on a round";
  }
}

/// Whether something drawn holds up the foot at `p`: the land meeting it, or one of the
/// strips along the roads (a pavement, an embankment) with its top there.
bool drawnGroundUnder(const LevelWorld& w, const std::vector<RoadStrip>& strips, Vec3 p) {
  if (std::abs(landHeight(w, {p.x, p.z}) - p.y) < 0.5f) return true;
  return std::any_of(strips.begin(), strips.end(), [&](const RoadStrip& s) {
    return s.covers({p.x, p.z}) && std::abs(s.top() - p.y) < 0.5f;
  });
}

TEST(StreetLampsTest, PostsLineBothSidesOfAJunctionAndKeepOffRoadsWallsWaterAndLines) {
  LampGround g;
  g.seed = 12345;
  g.landTop = -0.25f;
  g.roads = {box({0, -0.5f, 100}, {14, 1, 200}),        // the main road, along +z
             box({60, -0.5f, 120}, {110, 1, 12}),       // a side road off its right
             box({-15, -0.5f, 150}, {14, 1, 60}),       // a road alongside its left
             box({-40, -0.5f, 230}, {14, 1, 90}, 30)};  // one turned
  g.walls = {box({-7.5f, 0.5f, 60}, {1, 1, 120})};      // the left side's first stretch
  g.water = {box({9, -1, 10}, {3, 1, 20})};             // a pond beside the right side
  // The bot's line hugs the right edge for a stretch, where no post may stand.
  g.route = {{0, 1, 0}, {6, 1, 30}, {6, 1, 100}, {0, 1, 130}, {0, 1, 200}};
  g.rounds = {{{-8.5f, 1, 190}, {8.5f, 1, 190}, {-8.5f, 1, 190}}};  // a crossing walker
  const std::vector<LampPost> posts = placeLampPosts(g);
  expectEveryPostInItsPlace(g, posts, "the junction");
  bool left = false, right = false, turned = false;
  for (const LampPost& p : posts) {
    left = left || (p.base.x < -7 && p.base.z < 200);
    right = right || (p.base.x > 7 && p.base.z > 126 && p.base.z < 200);
    turned = turned || p.base.z > 200;
  }
  EXPECT_TRUE(left && right && turned) << "posts along each side of each road";
  for (size_t i = 0; i < posts.size(); ++i)
    for (size_t j = i + 1; j < posts.size(); ++j)
      EXPECT_GT(flatDistance(posts[i].base, posts[j].base), 10) << "two posts crowd together";

  const std::vector<LampPost> again = placeLampPosts(g);
  ASSERT_EQ(again.size(), posts.size());
  for (size_t i = 0; i < posts.size(); ++i) EXPECT_EQ(again[i].base, posts[i].base);
  g.seed = 54321;
  const std::vector<LampPost> other = placeLampPosts(g);
  EXPECT_TRUE(other.size() != posts.size() || other.front().base != posts.front().base)
      << "another seed places them otherwise";
}

// A road on an embankment over land far below: posts stand only where a pavement runs
// beside it, and wholly on it; with the land just under the road, along both sides.
TEST(StreetLampsTest, OverADropPostsStandOnlyOnAPavement) {
  LampGround g;
  g.seed = 777;
  g.roads = {box({0, -0.5f, 100}, {10, 1, 200})};
  g.route = {{0, 1, 0}, {0, 1, 200}};
  const FlatBox pavement = box({6.75f, -0.48f, 50}, {3.5f, 0.5f, 100});  // the right's first half
  g.footings = {pavement};
  g.landTop = -7.75f;
  const std::vector<LampPost> onPavement = placeLampPosts(g);
  EXPECT_FALSE(onPavement.empty());
  expectEveryPostInItsPlace(g, onPavement, "over the drop");
  for (const LampPost& post : onPavement)
    EXPECT_TRUE(pavement.covers(post.base, -0.3f))
        << "a post over the drop at " << post.base.x << ", " << post.base.z;

  g.landTop = -0.25f;
  bool left = false, rightBeyondPavement = false;
  for (const LampPost& post : placeLampPosts(g)) {
    left = left || post.base.x < 0;
    rightBeyondPavement = rightBeyondPavement || (post.base.x > 0 && post.base.z > 100);
  }
  EXPECT_TRUE(left && rightBeyondPavement) << "on the land, posts along both sides";
}

TEST(StreetLampsTest, WhichLevelsHaveThem) {
  const struct {
    LevelTheme theme;
    TimeOfDay time;
    bool lamps;
  } cases[] = {
      {LevelTheme::Grass, TimeOfDay::Day, false}, {LevelTheme::Desert, TimeOfDay::Day, false},
      {LevelTheme::City, TimeOfDay::Day, true},   {LevelTheme::Grass, TimeOfDay::Dusk, true},
      {LevelTheme::Lake, TimeOfDay::Night, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(hasStreetLamps(c.theme, c.time), c.lamps)
        << themeName(c.theme) << " " << timeOfDayName(c.time);
  }
}

TEST(StreetLampsTest, EveryLevelWithLampsPlacesThemClearOfItsRoadsAndTheBotsLine) {
  for (int level = 1; level <= 40; ++level) {
    Game game(GameOptions{}, nullptr);
    Prefs(game.store()).SetInt("CurrentLevel", level - 1);
    game.launch("GamePlay");
    const auto* look = game.engine().findObjectOfType<LevelLook>();
    ASSERT_NE(look, nullptr) << "level " << level;
    ASSERT_GE(look->route.size(), 2u) << "level " << level << ": the look has the bot's line";
    if (!hasStreetLamps(look->theme, look->timeOfDay)) continue;
    const LampGround g = lampGroundOf(game.engine(), *look);
    ASSERT_FALSE(g.roads.empty()) << "level " << level;
    ASSERT_FALSE(g.walls.empty()) << "level " << level;
    const std::vector<LampPost> posts = placeLampPosts(g);
    const std::optional<LevelWorld> world = readLevelWorld(*look);
    ASSERT_TRUE(world) << "level " << level;
    // Over open edges with no pavement there is nowhere to stand.
    if (!world->openEdges) {
      EXPECT_FALSE(posts.empty()) << "level " << level;
    }
    expectEveryPostInItsPlace(g, posts, "level " + std::to_string(level));
    const std::vector<RoadStrip> strips = roadStrips(*world);
    for (const LampPost& post : posts)
      EXPECT_TRUE(drawnGroundUnder(*world, strips, post.base))
          << "level " << level << ": a post over the drop at " << post.base.x << ", "
          << post.base.z;
  }
}

}  // namespace
}  // namespace curbside::render
