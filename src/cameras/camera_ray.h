// Finding the scene's main camera and casting rays from it through screen points, for the
// pieces that turn things under the pointer.
#pragma once

#include "base/math.h"

namespace curbside {

class Camera;
class Engine;

/// The active camera the scene marks as main, or null.
Camera* mainCamera(const Engine& engine);

struct Ray {
  Vec3 origin{0, 0, 0};
  Vec3 direction{0, 0, 1};  ///< unit length
};

/// The ray from `camera` through `pixel` (0,0 top-left) of a screen of `screenSize` pixels.
Ray screenPointToRay(const Camera& camera, Vec2 pixel, Vec2 screenSize);

}  // namespace curbside
