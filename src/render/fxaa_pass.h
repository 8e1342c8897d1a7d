// Anti-aliasing as a post pass, for a window whose context refused multisampling: the scene
// is drawn into an off-screen picture (scene_target.h), maybe smaller than the window, then
// scaled up into the window and smoothed along its edges on the way.
#pragma once

#include <cstdint>

#include "render/gl_program.h"
#include "render/scene_target.h"

namespace curbside::render {

class FxaaPass {
 public:
  explicit FxaaPass(GlslDialect dialect);
  ~FxaaPass();
  FxaaPass(const FxaaPass&) = delete;
  FxaaPass& operator=(const FxaaPass&) = delete;

  /// Draws `picture`, smoothed, over the whole window's framebuffer of `width`×`height`.
  void draw(const SceneTarget& picture, int width, int height);

 private:
  uint32_t program_ = 0, vao_ = 0;
};

}  // namespace curbside::render
