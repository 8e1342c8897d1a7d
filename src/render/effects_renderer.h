// Draws the window's effects (scene_effects.h) into the 3D scene: the skid marks on the
// road after the opaque shapes, the particles last, one draw per kind. Buffers are sized
// once for the pools' capacities. Needs a current GL context.
#pragma once

#include <array>
#include <cstdint>
#include <glm/mat4x4.hpp>
#include <vector>

#include "render/gl_program.h"
#include "render/particle_pool.h"
#include "render/scene_effects.h"
#include "render/scene_lighting.h"
#include "render/skid_marks.h"
#include "render/sprite_quads.h"

namespace curbside::render {

/// The view the effects are drawn in.
struct EffectsView {
  glm::mat4 viewProj;
  Vec3 eye;
  Quat rotation;
  const SceneLighting& light;
};

class EffectsRenderer {
 public:
  explicit EffectsRenderer(GlslDialect dialect);
  ~EffectsRenderer();
  EffectsRenderer(const EffectsRenderer&) = delete;
  EffectsRenderer& operator=(const EffectsRenderer&) = delete;

  /// The skid marks; returns the draw calls made.
  int drawOnGround(const SceneEffects& effects, const EffectsView& view);
  /// The particles, over everything; returns the draw calls made.
  int drawInAir(const SceneEffects& effects, const EffectsView& view);

 private:
  uint32_t particleProgram_ = 0, skidProgram_ = 0;
  uint32_t quadVao_ = 0, quadVbo_ = 0;
  uint32_t skidVao_ = 0, skidVbo_ = 0;
  std::vector<Sprite> sprites_;  // one kind's at a time
  std::vector<QuadVertex> quads_;
  std::vector<SkidVertex> skidVertices_;
};

}  // namespace curbside::render
