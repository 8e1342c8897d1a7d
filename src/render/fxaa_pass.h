// Anti-aliasing as a post pass, for a window whose context refused multisampling: the scene
// is drawn into an off-screen picture, then smoothed along its edges into the window.
#pragma once

#include <cstdint>

#include "render/gl_program.h"

namespace curbside::render {

class FxaaPass {
 public:
  explicit FxaaPass(GlslDialect dialect);
  ~FxaaPass();
  FxaaPass(const FxaaPass&) = delete;
  FxaaPass& operator=(const FxaaPass&) = delete;

  /// Binds the off-screen picture of `width`×`height` as the target (made or resized).
  void begin(int width, int height);
  /// Draws the smoothed picture into the window's framebuffer.
  void finish();

 private:
  uint32_t program_ = 0, vao_ = 0, framebuffer_ = 0, color_ = 0, depth_ = 0;
  int width_ = 0, height_ = 0;
};

}  // namespace curbside::render
