/*
 * Pairs each scene name with its builder, in the order scenes.h numbers them.
 */
#include "scenes/scenes.h"

namespace curbside {

std::vector<SceneDef> sceneList() {
  return {
      {kStartupScene, buildStartupScene},
      {"MainMenu", buildMainMenuScene},
      {"GamePlay", buildGamePlayScene},
      {"Parking", buildParkingScene},
  };
}

}  // namespace curbside
