// What the window draws: shapes on objects and the cameras that look at them.
#pragma once

#include "engine/component.h"

namespace curbside {

enum class ShapeKind { Box, Cylinder, Sphere, Plane, CarBody };

/// A drawable shape, the game's "mesh renderer": hidden when disabled.
class ShapeRenderer : public Component {
  CURBSIDE_COMPONENT(ShapeRenderer)
 public:
  ShapeKind kind = ShapeKind::Box;
  Vec3 size{1, 1, 1};
  Color color{0.8f, 0.8f, 0.8f, 1};
};

class Camera : public Component {
  CURBSIDE_COMPONENT(Camera)
 public:
  float fieldOfView = 60;  ///< vertical, degrees
  float aspect = 16.0f / 9.0f;
  float nearPlane = 0.3f, farPlane = 1000;
  /// The scene's main camera (ray casts from the pointer, the drag camera).
  bool isMain = false;
  /// Higher depth draws on top; the window draws through the active camera of highest depth.
  int depth = 0;
};

}  // namespace curbside
