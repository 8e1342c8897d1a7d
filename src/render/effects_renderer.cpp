/*
 * Each frame the particles and skid marks are turned into triangles on the CPU, copied into GL
 * buffers and blended over the scene. The constructor builds both programs and records the vertex
 * layouts, so a draw only fills a buffer and binds its vertex array. The two draw methods share no
 * buffer or program and can each return early with GL untouched. When they do draw, they leave
 * blending off and depth writes on, which the passes after them can rely on.
 */
#include "render/effects_renderer.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <glm/gtc/type_ptr.hpp>

#include "render/effect_kinds.h"
#include "render/effect_shaders.h"
#include "render/sprite_quads.h"

namespace curbside::render {

namespace {

GLint uniform(GLuint program, const char* name) { return glGetUniformLocation(program, name); }

// A plain 1/2.2 power per channel: 0.5 becomes about 0.73. Negatives are raised to 0 first, since
// a fractional power of a negative number is NaN.
Vec3 srgb(Vec3 linear) {
  return {std::pow(std::max(linear.x, 0.0f), 1 / 2.2f),
          std::pow(std::max(linear.y, 0.0f), 1 / 2.2f),
          std::pow(std::max(linear.z, 0.0f), 1 / 2.2f)};
}

// How bright the scene's light makes what covers (smoke, dust, spray, confetti): the sky's
// light and some of the sun's, so the night's smoke is dark too.
Vec3 coverLight(const SceneLighting& l) {
  // The direction points away from the sun, so -y is its height. The floor of 0.3 keeps 0.6 * 0.3
  // = 0.18 of the sun's colour when it is low or below the horizon; straight overhead gives 0.6.
  const float sunUp = std::max(0.3f, -l.sunDirection.y);
  return glm::clamp(srgb(l.skyAmbient + l.sunColor * (0.6f * sunUp)), Vec3(0.12f), Vec3(1.1f));
}

// glUniform calls write to the program in use, so `p` must already be bound with glUseProgram.
void setView(GLuint p, const EffectsView& v) {
  glUniformMatrix4fv(uniform(p, "uViewProj"), 1, GL_FALSE, glm::value_ptr(v.viewProj));
  glUniform3fv(uniform(p, "uCamera"), 1, glm::value_ptr(v.eye));
  glUniform2f(uniform(p, "uFog"), v.light.fogStart, v.light.fogEnd);
}

}  // namespace

EffectsRenderer::EffectsRenderer(GlslDialect dialect) {
  particleProgram_ = buildProgram(dialect, kParticleVertexShader, kParticleFragmentShader);
  skidProgram_ = buildProgram(dialect, kSkidVertexShader, kSkidFragmentShader);
  // The vertex store holds all kinds at once, the sprite scratch only the largest. Capacities of
  // 100 and 300 would give 300 sprites and 400 * 6 = 2400 vertices.
  int total = 0, most = 0;
  for (int k = 0; k < kEffectKinds; ++k) {
    total += effectKindLook(EffectKind(k)).capacity;
    most = std::max(most, effectKindLook(EffectKind(k)).capacity);
  }
  sprites_.resize(size_t(most));
  quads_.resize(size_t(total) * 6);

  glGenVertexArrays(1, &quadVao_);
  glGenBuffers(1, &quadVbo_);
  glBindVertexArray(quadVao_);
  glBindBuffer(GL_ARRAY_BUFFER, quadVbo_);
  // Null data only reserves the room. drawInAir() fills it with glBufferSubData, which cannot grow
  // a buffer, so this size has to cover every pool when full.
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(quads_.size() * sizeof(QuadVertex)), nullptr,
               GL_STREAM_DRAW);
  glEnableVertexAttribArray(0);
  // The vertex array remembers the buffer bound at this call, so quadVbo_ must be bound before the
  // pointers are set.
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(QuadVertex),
                        reinterpret_cast<void*>(offsetof(QuadVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(QuadVertex),
                        reinterpret_cast<void*>(offsetof(QuadVertex, corner)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(QuadVertex),
                        reinterpret_cast<void*>(offsetof(QuadVertex, color)));

  // This buffer gets no storage yet; drawOnGround() allocates it to fit whenever there are marks.
  glGenVertexArrays(1, &skidVao_);
  glGenBuffers(1, &skidVbo_);
  glBindVertexArray(skidVao_);
  glBindBuffer(GL_ARRAY_BUFFER, skidVbo_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(SkidVertex), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 1, GL_FLOAT, GL_FALSE, sizeof(SkidVertex),
                        reinterpret_cast<void*>(offsetof(SkidVertex, strength)));
  glBindVertexArray(0);
}

EffectsRenderer::~EffectsRenderer() {
  glDeleteBuffers(1, &quadVbo_);
  glDeleteBuffers(1, &skidVbo_);
  glDeleteVertexArrays(1, &quadVao_);
  glDeleteVertexArrays(1, &skidVao_);
  glDeleteProgram(particleProgram_);
  glDeleteProgram(skidProgram_);
}

int EffectsRenderer::drawOnGround(const SceneEffects& effects, const EffectsView& view) {
  const SkidMarks& skids = effects.skidMarks();
  // Six vertices for each mark the pool can hold. The vector only grows, so later frames allocate
  // nothing here.
  const size_t room = size_t(skids.capacity()) * 6;
  if (skidVertices_.size() < room) skidVertices_.resize(room);
  const int n = skids.vertices(skidVertices_);
  if (n == 0) return 0;
  glBindBuffer(GL_ARRAY_BUFFER, skidVbo_);
  // Giving the buffer a new store each time lets the driver avoid waiting for a draw still reading
  // the old one.
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(size_t(n) * sizeof(SkidVertex)), skidVertices_.data(),
               GL_STREAM_DRAW);
  glUseProgram(skidProgram_);
  setView(skidProgram_, view);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  // Drawn onto the road's own depth: pulled a little towards the eye, so it never flickers.
  glEnable(GL_POLYGON_OFFSET_FILL);
  // The first factor grows with the surface's slope to the eye, which matters on a road seen at a
  // grazing angle; the second is a constant step.
  glPolygonOffset(-1.0f, -2.0f);
  glBindVertexArray(skidVao_);
  glDrawArrays(GL_TRIANGLES, 0, n);
  glDisable(GL_POLYGON_OFFSET_FILL);
  // The depth mask also governs glClear, so leaving it off would keep the next depth clear from
  // working.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
  return 1;
}

int EffectsRenderer::drawInAir(const SceneEffects& effects, const EffectsView& view) {
  struct Run {
    EffectKind kind;
    int first, count;
  };
  std::array<Run, kEffectKinds> runs{};
  // The camera's own axes in the world, so the quads are spread facing the viewer.
  const Vec3 right = view.rotation * kRight, up = view.rotation * kUp;
  int used = 0, kinds = 0;
  // Kinds are packed one after another, and empty ones get no run. With 12, 0 and 6 vertices the
  // runs are (0, 12) and (12, 6), `used` ends at 18 and two draws are made.
  for (int k = 0; k < kEffectKinds; ++k) {
    const ParticlePool& pool = effects.pool(EffectKind(k));
    const int n = pool.sprites(sprites_);
    const int vertices =
        spriteQuads(std::span(sprites_).first(size_t(n)), effectKindLook(EffectKind(k)).shape,
                    right, up, std::span(quads_).subspan(size_t(used)));
    if (vertices > 0) runs[size_t(kinds++)] = {EffectKind(k), used, vertices};
    used += vertices;
  }
  if (used == 0) return 0;
  glBindBuffer(GL_ARRAY_BUFFER, quadVbo_);
  glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(size_t(used) * sizeof(QuadVertex)), quads_.data());
  const GLuint p = particleProgram_;
  glUseProgram(p);
  setView(p, view);
  glUniform3fv(uniform(p, "uLight"), 1, glm::value_ptr(coverLight(view.light)));
  glUniform3fv(uniform(p, "uFogColor"), 1, glm::value_ptr(srgb(view.light.horizon)));
  glEnable(GL_BLEND);
  glDepthMask(GL_FALSE);
  glBindVertexArray(quadVao_);
  for (int i = 0; i < kinds; ++i) {
    const Run& r = runs[size_t(i)];
    const EffectKindLook look = effectKindLook(r.kind);
    // Additive kinds add their light to the picture and cannot darken it; the others cover what is
    // behind them by their alpha.
    glBlendFunc(GL_SRC_ALPHA, look.additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
    glUniform1i(uniform(p, "uShape"), int(look.shape));
    glUniform1i(uniform(p, "uAdditive"), look.additive ? 1 : 0);
    glDrawArrays(GL_TRIANGLES, r.first, r.count);
  }
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  // The last kind drawn may have been additive, so the ordinary blend is put back for whoever
  // enables blending next.
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glBindVertexArray(0);
  return kinds;
}

}  // namespace curbside::render
