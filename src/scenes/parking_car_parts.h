// The parking mission every car carries: its left door with the door-open and door-close
// animations, its sounds, the cut-scene camera beside it, its black screen, parking slider
// and cash panel, and the PlayerController wired to them.
#pragma once

#include "engine/engine.h"
#include "gameplay/parking/player_controller.h"

namespace curbside {

/// Builds the mission parts on `car` and wires its PlayerController to them, and to the
/// scene's level-complete and level-fail panels and camera listener where the scene has
/// them. A scene whose levels are placed beforehand sets the per-level arrays itself.
PlayerController& addParkingMission(GameObject& car, Color bodyColor);

}  // namespace curbside
