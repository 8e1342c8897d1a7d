// The land under a level out to the horizon, shaped by its theme: gentle grass hills, flat
// paved city ground, lake basins between grass shores, sand dunes. It lies just under the
// roads and stays flat near them; hills rise only well away from every road.
#pragma once

#include <vector>

#include "render/meshes.h"
#include "render/world_layout.h"

namespace curbside::render {

/// How far below the lowest road top the flat land lies, metres: the road stands on it.
inline constexpr float kLandBelowRoad = 0.25f;
/// The same where the roads' edges are open: a car that drives off falls out of the level
/// before it would reach the land.
inline constexpr float kLandBelowOpenRoad = 7.5f;
/// How far past the roads' bounds the shaped land reaches; beyond, a flat skirt (or the
/// lake) goes on to the horizon.
inline constexpr float kLandMargin = 700;

/// The flat land's height: just under the lowest road, far under roads with open edges, or
/// at the scene's own ground where it has one.
float landBase(const LevelWorld& w);
/// Where the lake's surface lies on a lake level (below the shores).
float lakeLevel(const LevelWorld& w);
/// The land's height at `p`: the base near roads, the theme's relief away from them.
float landHeight(const LevelWorld& w, Vec2 p);

/// A square of land, its mesh in world x and z with heights above landBase().
struct LandTile {
  Mesh mesh;
  Vec2 centre;
  float radius;  ///< of the circle around it, for culling by distance
};

/// The land over the roads' bounds and kLandMargin around them, in tiles of `tileSize`
/// metres made of cells of `cell` metres, flat shaded.
std::vector<LandTile> landTiles(const LevelWorld& w, float tileSize = 256, float cell = 16);

}  // namespace curbside::render
