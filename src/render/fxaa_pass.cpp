/*
 * Compiles one shader program up front and uses it to scale an off-screen picture into the
 * window's framebuffer, smoothing edges on the way. Construction, drawing and destruction need the
 * same GL context current. A draw sets the framebuffer, viewport, program and texture it depends
 * on, but leaves depth testing and blending off, so a later pass that wants them must turn them on
 * again.
 */
#include "render/fxaa_pass.h"

#include <GL/gl.h>
#include <GL/glext.h>

namespace curbside::render {

namespace {

// Luma edges: where the brightness of the picture's four texels around a window pixel
// differs enough, blend along the edge. Those four are read whole and mixed by hand into the
// scaled-up pixel, so a pixel off an edge costs four plain reads; only edge pixels take
// filtered taps.
const char* const kFragment = R"(
uniform sampler2D uPicture;
uniform vec2 uScale;  // picture texels per window pixel
out vec4 fragColor;
float luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
  ivec2 last = textureSize(uPicture, 0) - 1;
  vec2 texel = 1.0 / vec2(last + 1);
  vec2 at = gl_FragCoord.xy * uScale - 0.5;  // texel centres at whole numbers
  vec2 corner = floor(at);
  vec2 f = at - corner;
  ivec2 c = ivec2(corner);
  vec3 nw = texelFetch(uPicture, clamp(c, ivec2(0), last), 0).rgb;
  vec3 ne = texelFetch(uPicture, clamp(c + ivec2(1, 0), ivec2(0), last), 0).rgb;
  vec3 sw = texelFetch(uPicture, clamp(c + ivec2(0, 1), ivec2(0), last), 0).rgb;
  vec3 se = texelFetch(uPicture, clamp(c + ivec2(1, 1), ivec2(0), last), 0).rgb;
  vec3 m = mix(mix(nw, ne, f.x), mix(sw, se, f.x), f.y);
  float lnw = luma(nw), lne = luma(ne), lsw = luma(sw), lse = luma(se);
  float lo = min(min(lnw, lne), min(lsw, lse));
  float hi = max(max(lnw, lne), max(lsw, lse));
  if (hi - lo < max(0.0312, hi * 0.125)) {
    fragColor = vec4(m, 1.0);
    return;
  }
  vec2 uv = (at + 0.5) * texel;
  vec2 dir = vec2(-((lnw + lne) - (lsw + lse)), (lnw + lsw) - (lne + lse));
  float reduce = max((lnw + lne + lsw + lse) * 0.03125, 1.0 / 128.0);
  dir = clamp(dir / (min(abs(dir.x), abs(dir.y)) + reduce), vec2(-8.0), vec2(8.0)) * texel;
  vec3 a = 0.5 * (texture(uPicture, uv + dir * (1.0 / 3.0 - 0.5)).rgb +
                  texture(uPicture, uv + dir * (2.0 / 3.0 - 0.5)).rgb);
  vec3 b = a * 0.5 + 0.25 * (texture(uPicture, uv - dir * 0.5).rgb +
                             texture(uPicture, uv + dir * 0.5).rgb);
  float lb = luma(b);
  fragColor = vec4((lb < lo || lb > hi) ? a : b, 1.0);
}
)";

}  // namespace

FxaaPass::FxaaPass(GlslDialect dialect) {
  // Comes before the vertex array because it throws on a bad shader, and a constructor that throws
  // gets no destructor call to free the array.
  program_ = buildProgram(dialect, kWholeWindowVertex, kFragment);
  glGenVertexArrays(1, &vao_);
}

FxaaPass::~FxaaPass() {
  glDeleteVertexArrays(1, &vao_);
  glDeleteProgram(program_);
}

void FxaaPass::draw(const SceneTarget& picture, int width, int height) {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glUseProgram(program_);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, picture.texture());
  glUniform1i(glGetUniformLocation(program_, "uPicture"), 0);
  // Both window sizes must be above zero. A 960-wide picture in a 1920-wide window gives 0.5: the
  // pixel centre 101.5 lands at 101.5 * 0.5 - 0.5 = 50.25, three quarters texel 50 and one quarter
  // texel 51.
  glUniform2f(glGetUniformLocation(program_, "uScale"), float(picture.width()) / float(width),
              float(picture.height()) / float(height));
  glBindVertexArray(vao_);
  // No attributes are set up, so the vertex shader has to place the three corners itself; a core
  // profile still insists on a bound vertex array.
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  glUseProgram(0);
}

}  // namespace curbside::render
