/*
 * Draws the scene into an off-screen colour texture with a depth buffer, then stretches that
 * picture over the window. A frame calls bind(), draws the scene, then calls copyTo(), which takes
 * its scale from the size bind() last stored, so bind() has to come first. The GL names are made
 * once in the constructor, while storage is allocated in bind() when the size changes.
 */
#include "render/scene_target.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <stdexcept>

namespace curbside::render {

// Vertices 0, 1 and 2 become (-1,-1), (3,-1) and (-1,3) in clip space. The triangle reaches past
// the window's right and top edges, so clipping leaves exactly the whole window, with no diagonal
// seam.
const char* const kWholeWindowVertex = R"(
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

namespace {

// One filtered tap: as cheap for the software renderer as mixing four whole texels by hand.
const char* const kCopyFragment = R"(
uniform sampler2D uPicture;
uniform vec2 uScale;  // picture texels per window pixel
out vec4 fragColor;
void main() {
  vec2 uv = gl_FragCoord.xy * uScale / vec2(textureSize(uPicture, 0));
  fragColor = vec4(texture(uPicture, uv).rgb, 1.0);
}
)";

}  // namespace

// Needs a current GL context. The vertex array stays empty because the shader uses only
// gl_VertexID, but a core profile still refuses to draw without one bound.
SceneTarget::SceneTarget(GlslDialect dialect) {
  copyProgram_ = buildProgram(dialect, kWholeWindowVertex, kCopyFragment);
  glGenVertexArrays(1, &vao_);
  glGenFramebuffers(1, &framebuffer_);
  glGenTextures(1, &color_);
  glGenRenderbuffers(1, &depth_);
}

SceneTarget::~SceneTarget() {
  glDeleteVertexArrays(1, &vao_);
  glDeleteProgram(copyProgram_);
  glDeleteRenderbuffers(1, &depth_);
  glDeleteTextures(1, &color_);
  glDeleteFramebuffers(1, &framebuffer_);
}

// Leaves the framebuffer bound and clears nothing, so the caller clears before drawing.
void SceneTarget::bind(int width, int height) {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  // The stored size starts at 0×0, so the first call with a real size allocates; later calls of
  // the same size skip straight to the viewport.
  if (width != width_ || height != height_) {
    width_ = width;
    height_ = height;
    glBindTexture(GL_TEXTURE_2D, color_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The default minifying filter expects mipmaps, and with only level 0 the texture would be
    // incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
      throw std::runtime_error("the scene's off-screen framebuffer is incomplete");
  }
  glViewport(0, 0, width, height);
}

// Leaves the window's framebuffer bound, with depth test and blending off, so whatever draws next
// must turn on what it needs.
void SceneTarget::copyTo(int width, int height) const {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glUseProgram(copyProgram_);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, color_);
  glUniform1i(glGetUniformLocation(copyProgram_, "uPicture"), 0);
  // A 960 wide picture in a 1920 wide window gives 0.5: the last pixel centre, 1919.5, lands on
  // texel position 959.75.
  glUniform2f(glGetUniformLocation(copyProgram_, "uScale"), float(width_) / float(width),
              float(height_) / float(height));
  glBindVertexArray(vao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  glUseProgram(0);
}

}  // namespace curbside::render
