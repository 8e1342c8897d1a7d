// What a level's walls stand on where no road or pavement lies under them: a footing of
// earth from the wall's foot down into the land, a little wider than the wall. Walls stand
// just beside the road, over the land (and, where the edges are open, over the drop to
// it), so without one a wall would hang in the air. Drawn only, like the kerbs.
#pragma once

#include <vector>

#include "render/world_layout.h"
#include "render/world_roads.h"

namespace curbside::render {

/// How far a footing reaches past its wall on every side, metres.
inline constexpr float kFootingGrowth = 0.1f;

/// The footings under the walls of `world`, given the road strips already drawn (a wall on
/// a pavement needs none).
std::vector<RoadStrip> wallFootings(const LevelWorld& world, const std::vector<RoadStrip>& strips);

}  // namespace curbside::render
