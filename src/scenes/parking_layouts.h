// The level layouts of the "Parking" scene, placed beforehand for each play mode, with their
// start positions and the per-level objects of each mission.
//   training    Level1..Level4 plain parking (traffic parked by the road), Level5 a pick-up
//               zone that ends the level, with its passenger
//   career      Level1 pick-up zone and drop point; Level2 a pick-up zone that also ends the
//               level, and a drop point
//   time trial  Level1 pick-up zone and drop point
// Every layout has a guide arrow ("Arrow"), water ("Water"), parked traffic ("Traffic") and
// both kinds of pedestrian: "Pedestrian" ("Human" in training and career, "public" in time
// trial) and "Walker" (the other tag).
#pragma once

#include <vector>

#include "engine/engine.h"
#include "gameplay/parking/player_controller.h"

namespace curbside::parking {

using Refs = std::vector<Ref<GameObject>>;

/// Missions of training, career and time trial: the layouts built for each mode.
inline constexpr int kMissionCounts[] = {5, 2, 1};

/// The objects of one mode's missions, by level number.
struct Missions {
  Refs riding;   ///< boarding, then riding in the car
  Refs waiting;  ///< waiting at the pick-up zone
  Refs dropped;  ///< getting out at the drop point
  Refs pickUps;  ///< pick-up zones
  Refs drops;    ///< drop points, hidden until the passenger has boarded
};

struct Layouts {
  Refs levelsMode1, levelsMode2, levelsMode3;
  Refs startpositionsM1, startpositionsM2, startpositionsM3;
  Missions training, career, timeTrial;
};

/// Builds every layout (training Level1 shown, the others hidden) and the start positions.
Layouts buildLayouts(Engine& e);

/// The autopilot's way through mission `index` of `mode` (1 to 3): ground points (x, z)
/// from the start position through the pick-up zone (or the bay) to the drop point. Empty
/// for a mission that does not exist.
std::vector<Vec2> missionRoute(int mode, int index);

/// Gives a car's mission the layouts' per-level objects.
void wireMissions(PlayerController& pc, const Layouts& layouts);

}  // namespace curbside::parking
