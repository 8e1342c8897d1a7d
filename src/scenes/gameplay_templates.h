// Templates the "GamePlay" scene copies: a level from its content data and a drivable car.
#pragma once

#include <functional>
#include <string>

#include "engine/engine.h"
#include "scenes/content.h"
#include "scenes/levels.h"

namespace curbside {

/// A level under a root named `rootName`. `boostButton` finds the HUD's boost button for the
/// level's boost zones when the level is copied into the scene.
Template levelTemplate(const LevelDef& level, std::string rootName,
                       std::function<GameObject*()> boostButton);

/// A drivable car tagged "Player": the vehicle, the level triggers and the weapon, with
/// its gun hidden until a pick-up shows it.
Template carTemplate(const CarDef& car);

}  // namespace curbside
