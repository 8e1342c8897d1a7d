// The main menu's screens, each built under the menu's canvas by its own builder.
#pragma once

#include <functional>

#include "engine/engine.h"

namespace curbside {

class MenuController;

namespace menu {

/// The menu screens in the order of MenuController::allScreens.
enum Screen { kMainScreen = 0, kModeScreen, kLevelScreen, kGarageScreen, kSettingsScreen };

/// The level grid, its play button and the loading overlay. Returns the screen.
GameObject& buildLevelScreen(Engine& e, GameObject& canvas, MenuController& controller);
/// The garage with its showroom. Returns the screen.
GameObject& buildGarageScreen(Engine& e, GameObject& canvas, MenuController& controller);

}  // namespace menu
}  // namespace curbside
