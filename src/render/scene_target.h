// The off-screen picture the 3D scene is drawn into when it is not drawn straight into the
// window: for the anti-aliasing pass, or at a scale of the window (render_quality.h's
// sceneScale), so that a software renderer shades fewer pixels. It is then scaled up into
// the window, under the HUD, which stays at the window's full resolution.
#pragma once

#include <cstdint>

#include "render/gl_program.h"

namespace curbside::render {

/// A vertex shader body for a pass over the whole window: one triangle that covers it, drawn
/// with three vertices and no buffers.
extern const char* const kWholeWindowVertex;

/// The picture's length along an axis of `windowLength` pixels drawn at `scale`: rounded to
/// the nearest pixel, never below one.
constexpr int scaledLength(int windowLength, float scale) {
  const int length = static_cast<int>(float(windowLength) * scale + 0.5f);
  return length < 1 ? 1 : length;
}

class SceneTarget {
 public:
  explicit SceneTarget(GlslDialect dialect);
  ~SceneTarget();
  SceneTarget(const SceneTarget&) = delete;
  SceneTarget& operator=(const SceneTarget&) = delete;

  /// Binds the picture of `width`×`height` (made or resized) as the target, with its viewport.
  void bind(int width, int height);
  /// Draws the picture, filtered, over the whole window's framebuffer of `width`×`height`
  /// (drawn, not blitted: a blit cannot write into a multisampled window).
  void copyTo(int width, int height) const;
  /// The picture's colour, linear filtered, clamped at its edges.
  uint32_t texture() const { return color_; }
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  uint32_t framebuffer_ = 0, color_ = 0, depth_ = 0, copyProgram_ = 0, vao_ = 0;
  int width_ = 0, height_ = 0;
};

}  // namespace curbside::render
