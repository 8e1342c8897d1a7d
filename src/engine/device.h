// The device the game runs on: memory, build kind, quality settings, and the few calls
// that leave the game (quit, open a web address, vibrate).
#pragma once

#include <string>

namespace curbside {

struct Device {
  int systemMemoryMB = 4096;
  bool debugBuild = false;
  std::string applicationId = "com.curbside.game";
  // Quality settings the ad manager's start-up step lowers on small devices.
  int masterTextureLimit = 0;  ///< 0 full size, 1 half, 2 quarter, 3 eighth
  int pixelLightCount = 4;
  int screenWidth = 1280, screenHeight = 720;
  bool fullScreen = false;
  bool quitRequested = false;
};

}  // namespace curbside
