/*
 * Picks the scene's main camera and turns a screen pixel into a world-space ray through its
 * perspective view.
 */
#include "cameras/camera_ray.h"

#include <cmath>

#include "engine/engine.h"
#include "engine/ui/render_model.h"

namespace curbside {

Camera* mainCamera(const Engine& engine) {
  for (Camera* c : engine.findObjectsOfType<Camera>())
    if (c->isMain && c->enabled()) return c;
  return nullptr;
}

Ray screenPointToRay(const Camera& camera, Vec2 pixel, Vec2 screenSize) {
  const GameObject& o = camera.gameObject();
  // A side of zero or less counts as 1, which keeps the divisions below finite.
  float w = screenSize.x > 0 ? screenSize.x : 1, h = screenSize.y > 0 ? screenSize.y : 1;
  // Normalised device coordinates, y up.
  float nx = 2 * pixel.x / w - 1, ny = 1 - 2 * pixel.y / h;
  float tanHalf = std::tan(glm::radians(camera.fieldOfView) / 2);
  // On an 800x600 screen, pixel (400, 300) gives nx = ny = 0, a ray straight along forward.
  Vec3 dir = o.forward() + o.right() * (nx * tanHalf * (w / h)) + o.up() * (ny * tanHalf);
  return {o.position(), glm::normalize(dir)};
}

}  // namespace curbside
