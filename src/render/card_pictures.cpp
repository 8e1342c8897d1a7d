/*
 * Renders garage cars into textures and hands them out by picture name. update() walks the
 * garage's cars, gives each new picture name a texture, attaches it to one shared framebuffer and
 * has SceneRenderer::drawModelPicture() draw into it. That method, defined here beside its caller,
 * borrows the renderer's batches and plain shader program, so it must not run while a scene is
 * half collected. All of it, the destructor included, needs the GL context current.
 */
#include "render/card_pictures.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/ui/render_model.h"
#include "menus/car_selection.h"
#include "render/car_models.h"
#include "render/scene_lighting.h"
#include "render/scene_renderer.h"
#include "render/view.h"

namespace curbside::render {

namespace {

// A three-quarter view from the front left, a little above the roof, as cars are shown.
constexpr Vec3 kEye{-5.4f, 1.9f, 6.2f}, kLookAt{0, -0.45f, 0};
// The eye is about 8.6 units from the point it looks at, so this narrow angle frames the car with
// little perspective distortion.
constexpr float kFieldOfView = 27;

}  // namespace

CardPictures::~CardPictures() {
  // Entries of failed pictures hold 0, which glDeleteTextures ignores.
  for (auto& [name, texture] : textures_) glDeleteTextures(1, &texture);
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
}

// An unknown name and a picture that could not be drawn both give 0, so callers need only one
// test.
uint32_t CardPictures::texture(const std::string& name) const {
  const auto it = textures_.find(name);
  return it == textures_.end() ? 0 : it->second;
}

std::vector<uint8_t> CardPictures::pixels(const std::string& name) const {
  const uint32_t t = texture(name);
  if (!t) return {};
  // Read through the framebuffer, which OpenGL ES has too, unlike reading a texture.
  std::vector<uint8_t> rgba(size_t(kWidth) * kHeight * 4);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  // The framebuffer still has the last texture used with it attached, so the wanted one is
  // attached before reading.
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t, 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return rgba;
}

void CardPictures::update(const Engine& engine, SceneRenderer& scene) {
  const auto* garage = engine.findObjectOfType<CarSelection>();
  if (!garage) return;
  for (const Cars& car : garage->myCars) {
    // The picture name is the key, so two cars that share one also share the picture of whichever
    // comes first in the list.
    if (car.CarProperties.empty() || textures_.count(car.CarProperties)) continue;
    uint32_t& texture = textures_[car.CarProperties];  // 0 stays: tried, no picture
    const GameObject* shown = car.Car.get();
    const ShapeRenderer* body = shown ? shown->get<ShapeRenderer>() : nullptr;
    // A car without an object or a ShapeRenderer is painted light grey.
    const Color paint = body ? body->color : Color{0.8f, 0.8f, 0.8f, 1};
    // Made once, when the first picture is due. All pictures have the same size, so one depth
    // buffer serves them all.
    if (!framebuffer_) {
      glGenFramebuffers(1, &framebuffer_);
      glGenRenderbuffers(1, &depth_);
      glBindRenderbuffer(GL_RENDERBUFFER, depth_);
      glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, kWidth, kHeight);
    }
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kWidth, kHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 nullptr);
    // Only level 0 exists, and GL's default minifying filter expects mipmaps; without this the
    // texture would be incomplete and could not be sampled properly.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    // Drawing is tried only on a complete framebuffer, because && stops at the first failure.
    const bool drawn = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE &&
                       scene.drawModelPicture(carModelName(car.CarName), paint, kWidth, kHeight);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!drawn) {  // the card keeps its caption
      glDeleteTextures(1, &texture);
      texture = 0;
    }
  }
}

// Draws into whatever framebuffer is bound, so the caller binds its target first. A missing model
// returns false before any GL state or batch is touched; after that, the viewport, clear colour
// and other state set here stay as they are on return.
bool SceneRenderer::drawModelPicture(const std::string& file, Color paint, int width, int height) {
  const GpuModel* gpu = model(file);
  if (!gpu) return false;
  // The batches belong to the renderer, so anything collected in them before this call is dropped.
  batches_.clear();
  for (const GpuModel::Part& p : gpu->parts) {
    const Color c = p.paint ? paint : p.color;
    // The inverse transpose keeps normals perpendicular to their surface when a pivot scales
    // unevenly; the pivot's own matrix would tilt them.
    const glm::mat3 normal = glm::inverseTranspose(glm::mat3(p.pivot));
    batches_.addOpaque(
        p.mesh, InstanceBatches::Use::Seen,
        {p.pivot, {c.r, c.g, c.b, 1}, glm::vec4(normal[0], float(kPlain)), normal[1], normal[2]});
  }
  // The batches must be finished and uploaded after the last part is added and before
  // drawBatches() reads them.
  batches_.finish();
  uploadInstances();
  glViewport(0, 0, width, height);
  // Zero alpha leaves everything around the car transparent, so the card shows through.
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);

  const glm::mat4 viewProj =
      projectionMatrix(kFieldOfView, float(width) / float(height), 0.5f, 50) *
      viewMatrix(kEye, lookRotation(kLookAt - kEye));
  // A studio's light: high over the front left, a bright sky all round, no fog.
  const Vec3 sun = glm::normalize(Vec3{0.5f, -0.8f, -0.35f});
  const Vec3 sunColor = toLinear({1, 0.97f, 0.92f}) * 2.2f;
  const Vec3 sky = toLinear({0.75f, 0.8f, 0.9f}) * 1.1f, ground = toLinear({0.5f, 0.5f, 0.5f});
  const GLuint p = scenePrograms_[kPlainGroup];
  glUseProgram(p);
  const auto at = [p](const char* name) { return glGetUniformLocation(p, name); };
  const glm::mat4 none(1.0f);
  glUniformMatrix4fv(at("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
  // With uShadows at 0 below, the shadow matrix is a mere placeholder.
  glUniformMatrix4fv(at("uShadowViewProj"), 1, GL_FALSE, glm::value_ptr(none));
  glUniform3fv(at("uSunDirection"), 1, glm::value_ptr(sun));
  glUniform3fv(at("uSunColor"), 1, glm::value_ptr(sunColor));
  glUniform3fv(at("uSkyAmbient"), 1, glm::value_ptr(sky));
  glUniform3fv(at("uGroundAmbient"), 1, glm::value_ptr(ground));
  glUniform3fv(at("uCamera"), 1, glm::value_ptr(kEye));
  glUniform3fv(at("uFogColor"), 1, glm::value_ptr(sky));
  // The fog begins at 1000, far past the far plane at 50, so it cannot reach the car.
  glUniform2f(at("uFog"), 1000, 2000);
  glUniform1i(at("uShadows"), 0);
  drawBatches(batches_.opaque());
  glBindVertexArray(0);
  glUseProgram(0);
  // Emptied again so that the car's parts do not turn up in a later draw.
  batches_.clear();
  return true;
}

}  // namespace curbside::render
