// Particles' sprites as camera-facing quads, built on the CPU: the software renderer pays for
// each instance of an instanced draw, so a kind is drawn as one plain batch of triangles.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <span>

#include "render/effect_kinds.h"
#include "render/particle_pool.h"

namespace curbside::render {

/// One corner of a sprite's quad: where in the world, which corner (−1..1 each way), colour.
struct QuadVertex {
  Vec3 position;
  glm::vec2 corner;
  glm::vec4 color;
};

/// Two triangles per sprite of `shape` facing a camera whose right and up are given, into
/// `out` (which holds at least 6 per sprite); returns the vertices written. A streak lies
/// along its velocity as seen, a flake turns in the view and flips.
int spriteQuads(std::span<const Sprite> sprites, SpriteShape shape, Vec3 right, Vec3 up,
                std::span<QuadVertex> out);

}  // namespace curbside::render
