#include "render/frustum.h"

#include <algorithm>
#include <cmath>

namespace curbside::render {

Bounds placed(const Bounds& local, const glm::mat4& model) {
  const float scale = std::sqrt(
      std::max({glm::dot(Vec3(model[0]), Vec3(model[0])), glm::dot(Vec3(model[1]), Vec3(model[1])),
                glm::dot(Vec3(model[2]), Vec3(model[2]))}));
  return {Vec3(model * glm::vec4(local.centre, 1)), local.radius * scale};
}

Frustum::Frustum(const glm::mat4& m) {
  // A clip-space point is inside when -w <= x, y, z <= w: each bound is a plane in the world,
  // a sum or difference of the matrix's last row and one other.
  const glm::vec4 row[4] = {{m[0][0], m[1][0], m[2][0], m[3][0]},
                            {m[0][1], m[1][1], m[2][1], m[3][1]},
                            {m[0][2], m[1][2], m[2][2], m[3][2]},
                            {m[0][3], m[1][3], m[2][3], m[3][3]}};
  for (int axis = 0; axis < 3; ++axis) {
    planes_[size_t(axis * 2)] = row[3] + row[axis];
    planes_[size_t(axis * 2 + 1)] = row[3] - row[axis];
  }
  for (glm::vec4& p : planes_) {
    const float length = glm::length(Vec3(p));
    if (length > 0) p /= length;
  }
}

bool Frustum::sees(const Bounds& world) const {
  for (const glm::vec4& p : planes_)
    if (glm::dot(Vec3(p), world.centre) + p.w < -world.radius) return false;
  return true;
}

}  // namespace curbside::render
