// Where the scenery around a level stands: trees, buildings, fences, rocks and cacti chosen
// by the level's theme and placed from its seed, so a level looks the same on every launch.
// Nothing stands where a car can reach it: every prop's footprint keeps kRoadClearance from
// every road box and kRouteClearance from the autopilot's line and every mover's route, so
// no prop needs a collider.
#pragma once

#include <string>
#include <vector>

#include "render/world_layout.h"

namespace curbside::render {

/// Metres from a road box's edge to the nearest prop; the first 2 m are the street lamps'.
inline constexpr float kRoadClearance = 4;
inline constexpr float kRouteClearance = 5;

struct Prop {
  const char* model;  ///< a file in the models folder, without .glb
  Vec3 position;      ///< on the land, the model's origin
  float heading;      ///< radians about y; the model's +z turned to (sin, cos)
  float scale;
  float radius;  ///< of the footprint, scaled
  /// A building's block (width, height, depth) and main colour (sRGB), drawn in place of
  /// the model far off; a height of 0 for anything else.
  Vec3 block{0, 0, 0};
  Color blockColor{0, 0, 0, 1};
};

/// The level's scenery, nearest the road first.
std::vector<Prop> placeScenery(const LevelWorld& world);

/// Which way a road box runs on the ground: its own z, unless it is clearly wider than long.
bool runsAlongZ(const Footprint& road);

}  // namespace curbside::render
