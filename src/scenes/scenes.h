// The game's scenes, assembled in code as a scene editor would: the fixed scene list and
// the long-lived objects a launch builds.
#pragma once

#include <vector>

#include "engine/engine.h"

namespace curbside {

/// Position 0 the start-up scene, 1 "MainMenu", 2 "GamePlay", 3 "Parking".
std::vector<SceneDef> sceneList();
/// Name of the start-up scene (its trace name is "Startup").
inline constexpr const char* kStartupScene = "Startup";

void buildStartupScene(Engine& engine);
void buildMainMenuScene(Engine& engine);
void buildGamePlayScene(Engine& engine);
void buildParkingScene(Engine& engine);
/// The long-lived objects of a launch (the ad manager), for a launch straight into a scene.
void buildPersistentObjects(Engine& engine);

}  // namespace curbside
