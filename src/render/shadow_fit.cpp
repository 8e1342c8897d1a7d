#include "render/shadow_fit.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace curbside::render {

glm::mat4 fitShadow(const ShadowView& view, Vec3 sunDirection, int mapSize, float casterReach) {
  // The slice's bounding sphere: its size does not change as the camera turns, so neither does
  // the texel size, and snapping keeps edges from crawling.
  const float tanY = std::tan(glm::radians(view.fovDeg) * 0.5f);
  const float tanX = tanY * view.aspect;
  const float n = view.nearPlane, f = view.distance;
  const float diagonal = 1 + tanX * tanX + tanY * tanY;
  // The centre along the view axis that is equidistant from the near and far corners.
  const float along = std::min(f, 0.5f * (n + f) * diagonal);
  const Vec3 forward = view.rotation * kForward;
  const Vec3 centre = view.eye + forward * along;
  const float farCorner =
      std::sqrt((f - along) * (f - along) + f * f * (tanX * tanX + tanY * tanY));
  const float nearCorner =
      std::sqrt((along - n) * (along - n) + n * n * (tanX * tanX + tanY * tanY));
  const float radius = std::max(farCorner, nearCorner);

  const Vec3 dir = glm::normalize(sunDirection);
  const Vec3 up = std::abs(dir.y) > 0.99f ? Vec3{1, 0, 0} : Vec3{0, 1, 0};
  const glm::mat4 turn = glm::lookAt(Vec3{0, 0, 0}, dir, up);
  Vec3 c = Vec3(turn * glm::vec4(centre, 1));
  const float texel = 2 * radius / float(mapSize);
  c.x = std::floor(c.x / texel) * texel;
  c.y = std::floor(c.y / texel) * texel;
  // Looking along the light, the sun lies towards +z.
  const glm::mat4 box = glm::ortho(c.x - radius, c.x + radius, c.y - radius, c.y + radius,
                                   -(c.z + radius + casterReach), -(c.z - radius));
  return box * turn;
}

}  // namespace curbside::render
