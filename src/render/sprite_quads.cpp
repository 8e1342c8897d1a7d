/*
 * Expands each sprite into six world-space vertices, two triangles sharing one diagonal. The shape
 * only picks the quad's two axes and half extents, and one loop then writes the corners. If `out`
 * is too small, the sprites at the end are left out whole.
 */
#include "render/sprite_quads.h"

#include <algorithm>
#include <cmath>

namespace curbside::render {

namespace {

constexpr float kStreakSeconds = 0.035f;  // a streak is as long as its way in this long
constexpr glm::vec2 kCorners[6] = {{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}};

}  // namespace

int spriteQuads(std::span<const Sprite> sprites, SpriteShape shape, Vec3 right, Vec3 up,
                std::span<QuadVertex> out) {
  const size_t n = std::min(sprites.size(), out.size() / 6);
  for (size_t i = 0; i < n; ++i) {
    const Sprite& s = sprites[i];
    const Vec3 centre(s.centreSize);
    const float half = s.centreSize.w * 0.5f;
    Vec3 across = right, along = up;
    glm::vec2 extent{half, half};
    if (shape == SpriteShape::Streak) {
      const Vec3 v(s.velocityTurn);
      const glm::vec2 seen{glm::dot(v, right), glm::dot(v, up)};
      const float len = glm::length(seen);
      // A velocity pointing straight at the camera has almost no length in the view, so the streak
      // falls back to `right` instead of dividing by nearly zero.
      const glm::vec2 d = len > 0.001f ? seen / len : glm::vec2{1, 0};
      across = right * d.x + up * d.y;
      along = up * d.x - right * d.y;
      extent.x = half + len * kStreakSeconds;
    } else if (shape == SpriteShape::Flake) {
      const float a = s.velocityTurn.w;
      across = right * std::cos(a) + up * std::sin(a);
      along = up * std::cos(a) - right * std::sin(a);
      // The floor of 0.15 keeps a flake visible when it is edge-on.
      extent.x = half * std::max(std::abs(std::cos(a * 1.7f)), 0.15f);
    }
    for (size_t c = 0; c < 6; ++c) {
      const glm::vec2 k = kCorners[c];
      out[i * 6 + c] = {centre + across * (k.x * extent.x) + along * (k.y * extent.y), k, s.color};
    }
  }
  return int(n * 6);
}

}  // namespace curbside::render
