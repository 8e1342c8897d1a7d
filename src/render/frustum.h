// What a camera (or the sun's shadow box) can see, as six planes taken from its matrix, for
// skipping shapes that lie wholly outside it. Pure math, no GL.
#pragma once

#include <array>
#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "base/math.h"

namespace curbside::render {

/// A sphere around a mesh's vertices, in the mesh's own space.
struct Bounds {
  Vec3 centre{0, 0, 0};
  float radius = 0;
};

/// The sphere around `points` (not the smallest, but within a factor of it): the centre of
/// their box, out to the farthest point.
template <class Points, class PositionOf>
Bounds boundsOf(const Points& points, PositionOf positionOf) {
  if (points.empty()) return {};
  Vec3 lo = positionOf(points.front()), hi = lo;
  for (const auto& p : points) {
    lo = glm::min(lo, positionOf(p));
    hi = glm::max(hi, positionOf(p));
  }
  Bounds b{(lo + hi) * 0.5f, 0};
  for (const auto& p : points) b.radius = std::max(b.radius, glm::length(positionOf(p) - b.centre));
  return b;
}

/// `local` carried into the world by `model`, growing with its largest scale.
Bounds placed(const Bounds& local, const glm::mat4& model);

class Frustum {
 public:
  /// The volume `viewProj` maps into GL's clip cube (perspective or orthographic).
  explicit Frustum(const glm::mat4& viewProj);
  /// False only when the sphere lies wholly outside one of the planes.
  bool sees(const Bounds& world) const;

 private:
  std::array<glm::vec4, 6> planes_;  // xyz: inward normal (unit), w: offset
};

}  // namespace curbside::render
