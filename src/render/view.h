// Which camera the window looks through, and its matrices. Pure math, no GL.
//
// The world is left-handed (Y up, +Z forward, +X right); OpenGL's clip space looks down −Z.
// The view matrix maps a camera's right, up and forward to +X, +Y and −Z, so what lies to a
// camera's right is drawn on the right of the screen.
#pragma once

#include <glm/mat4x4.hpp>

#include "engine/engine.h"
#include "engine/ui/render_model.h"
#include "render/camera_feel.h"

namespace curbside::render {

/// The enabled camera on an active object with the highest depth; among equals, one marked
/// main; then the first found. Null when the scene has none.
Camera* activeCamera(const Engine& engine);

/// Where the window's eye is and how wide it sees.
struct EyeView {
  Vec3 position;
  Quat rotation;
  float fovDeg;
};
/// What the window draws through `camera`: its object's place and its field of view, shaken
/// and widened by `feel` when given (the camera object itself stays where the game put it).
EyeView eyeView(const Camera& camera, const CameraFeel* feel);

/// World to view space for a camera at `position` turned by `rotation`.
glm::mat4 viewMatrix(Vec3 position, Quat rotation);
/// View to clip space: `fovDeg` vertical, `aspect` width over height.
glm::mat4 projectionMatrix(float fovDeg, float aspect, float nearPlane, float farPlane);
/// An object's world transform, times a shape's size.
glm::mat4 modelMatrix(const GameObject& object, Vec3 size);

}  // namespace curbside::render
