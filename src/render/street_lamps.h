// Lamp posts along a level's roads, worked out by the renderer from the level's ground boxes
// (they are never scene objects: scripts and checks count those). A post stands a metre or
// so beyond a ground box's side (behind the wall where there is one), every 25 m or so,
// staggered from side to side and jittered by the level's seed; never on any road, in a wall
// or water, near the autopilot's line or the rounds of traffic and walkers; within 2 m of the
// road's edge, inside the band other scenery leaves free; and only over drawn ground: the land
// just under the road or, where the roads' edges are open and the land lies far below, a
// pavement (the embankments lie wholly under their roads, where no post stands). Dusk and
// night levels and every city level have them; they are lit at dusk and night.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

#include "base/math.h"
#include "engine/engine.h"
#include "gameplay/track/level_look.h"

namespace curbside::render {

/// A box of the level seen from above: its centre, its horizontal unit axes and half sizes,
/// and the height of its top.
struct FlatBox {
  Vec3 centre;
  Vec3 axisX, axisZ;
  float halfX, halfZ;
  float top;
  /// Whether `p` (its x and z) lies on the box's footprint grown by `margin` metres.
  bool covers(Vec3 p, float margin) const;
};

/// What the placement needs of a level.
struct LampGround {
  std::vector<FlatBox> roads, walls, water;
  /// The height of the flat land beside the roads; a post stands on it where it meets the foot.
  float landTop = -INFINITY;
  /// What else a post may stand on: the pavements, where the land lies too far below.
  std::vector<FlatBox> footings;
  std::vector<Vec3> route;  ///< the autopilot's line
  /// The rounds traffic and walkers go, each closed back to its first point.
  std::vector<std::vector<Vec3>> rounds;
  uint32_t seed = 0;
};

struct LampPost {
  Vec3 base;      ///< the foot of the post
  float heading;  ///< degrees about y: the model's +z, its arm, turned towards the road
};

/// The distance a post keeps from the autopilot's line, in metres.
inline constexpr float kLampRouteClearance = 2.5f;
/// The distance a post keeps from the rounds of traffic and walkers.
inline constexpr float kLampRoundClearance = 1.5f;
/// The most a post stands beyond the edge of the road it lights.
inline constexpr float kLampMostBeyondEdge = 2.0f;

std::vector<LampPost> placeLampPosts(const LampGround& ground);

/// Whether a level of this look has lamp posts.
bool hasStreetLamps(LevelTheme theme, TimeOfDay time);

/// The level's ground as the posts see it: the boxes named Ground…, Wall… and Water…, the
/// land drawn beside them and, over open edges, the pavements, the autopilot's line from the
/// look and the rounds of the scene's movers.
LampGround lampGroundOf(const Engine& engine, const LevelLook& look);

/// The posts of the scene's level, worked out once per level.
class StreetLamps {
 public:
  const std::vector<LampPost>& of(const Engine& engine, const LevelLook* look);

 private:
  const LevelLook* look_ = nullptr;
  uint32_t seed_ = 0;
  std::vector<LampPost> posts_;
};

}  // namespace curbside::render
