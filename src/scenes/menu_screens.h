// The main menu's screens, each built under the menu's canvas by its own builder.
#pragma once

#include <functional>

#include "engine/engine.h"

namespace curbside {

class Image;
class MenuController;
class MissionSelection;

namespace menu {

/// The menu screens in the order of MenuController::allScreens.
enum Screen {
  kMainScreen = 0,
  kModeScreen,
  kLevelScreen,
  kGarageScreen,
  kSettingsScreen,
  kMissionScreen
};

/// The overlay that fills its bar while a scene loads, hidden; covers whatever was built
/// before it under `parent`.
struct LoadingOverlay {
  GameObject& overlay;
  Image& fill;
};
LoadingOverlay buildLoadingOverlay(Engine& e, GameObject& parent);

/// The level grid, its play button, the way to training's missions and the loading overlay. Returns
/// the screen.
GameObject& buildLevelScreen(Engine& e, GameObject& canvas, MenuController& controller,
                             MissionSelection& missions);
/// One play mode's mission grid, its play button and its loading overlay. Returns the screen.
GameObject& buildMissionScreen(Engine& e, GameObject& canvas, MenuController& controller);
/// The garage with its showroom. Returns the screen.
GameObject& buildGarageScreen(Engine& e, GameObject& canvas, MenuController& controller);

}  // namespace menu
}  // namespace curbside
