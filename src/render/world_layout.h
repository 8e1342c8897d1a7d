// What the world around a level is drawn from: the level's roads, walls and water as flat
// boxes, the lines that movers drive or walk, and its look, all read from the scene's own
// objects (the level root beside the "Sun" that carries the LevelLook). Nothing here draws.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/engine.h"
#include "gameplay/track/level_look.h"

namespace curbside::render {

/// A level box seen from above: its footprint (a turned rectangle) and its height range.
struct Footprint {
  Vec2 centre{0, 0};
  Vec2 half{0, 0};   ///< half the size along the box's own x and z
  Vec2 axisX{1, 0};  ///< the box's own x and z on the ground, unit
  Vec2 axisZ{0, 1};
  float top = 0, bottom = 0;

  /// `p` in the box's own frame (x along axisX, y along axisZ), metres from the centre.
  Vec2 local(Vec2 p) const;
  Vec2 world(Vec2 local) const;
  /// Horizontal distance from `p` to the footprint; 0 inside.
  float distance(Vec2 p) const;
};

struct LevelWorld {
  LevelTheme theme = LevelTheme::Grass;
  TimeOfDay timeOfDay = TimeOfDay::Day;
  uint32_t seed = 0;
  std::vector<Footprint> roads, walls, water;
  /// Parking bays, painted on the road (the parking missions).
  std::vector<Footprint> bays;
  /// The scene's own ground plane, where the car may drive off the roads onto it (the
  /// parking missions): the land lies at its height and stays flat all over it.
  std::optional<Footprint> ground;
  /// The autopilot's line and every traffic car's and walker's loop, closed where they loop.
  std::vector<std::vector<Vec2>> routes;
  float roadTop = 0;  ///< the lowest road top: the land lies just under it
  /// Roads mostly without walls, where a car can drive off the edge and fall: the land then
  /// lies far below, and the roads stand on embankments.
  bool openEdges = false;
  Vec2 low{0, 0}, high{0, 0};  ///< the roads' bounds

  /// Horizontal distance from `p` to the nearest road footprint.
  float roadDistance(Vec2 p) const;
  float routeDistance(Vec2 p) const;
  float waterDistance(Vec2 p) const;
  float wallDistance(Vec2 p) const;
  /// What identifies the layout: a new value means a new level (or one rebuilt elsewhere).
  uint64_t fingerprint() const;
};

/// The level in the scene, or nothing when it has none (menus, the parking missions).
std::optional<LevelWorld> readLevelWorld(const Engine& engine);
/// The level whose sun carries `look`.
std::optional<LevelWorld> readLevelWorld(const LevelLook& look);

/// The footprint of the box of `size` that `o` places.
Footprint footprintOf(const GameObject& o, Vec3 size);
/// Sets the lowest road top and the roads' bounds from `w`'s roads (at least one).
void fitToRoads(LevelWorld& w);

/// Horizontal distance from `p` to the segment from `a` to `b`.
float segmentDistance(Vec2 p, Vec2 a, Vec2 b);

}  // namespace curbside::render
