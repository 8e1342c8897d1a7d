#include "render/scene_renderer.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <utility>

#include "engine/ui/render_model.h"
#include "render/fxaa_pass.h"
#include "render/gl_program.h"
#include "render/gltf_model.h"
#include "render/indexed_mesh.h"
#include "render/level_in_sight.h"
#include "render/prop_models.h"
#include "render/scene_lighting.h"
#include "render/scene_shaders.h"
#include "render/shadow_fit.h"
#include "render/showroom.h"
#include "render/surface_kinds.h"
#include "render/view.h"
#include "vehicle/vehicle.h"

namespace curbside::render {

namespace {

constexpr int kShadowUnit = 0;
// The opaque pass goes to the driver in pieces of this many draws: a software renderer's
// threads shade the first while the rest is set up, where they would wait for the whole.
constexpr int kFlushEvery = 30;
constexpr int kPlaneMesh = 3;
// Lamp posts are drawn to this far from the camera, or to the fog's end if nearer.
constexpr float kPostsReach = 240;
// How the vehicle builder lays a wheel object's cylinder on its side; a wheel model is
// already on its side.
const Quat kWheelLay = angleAxisDeg(90, kForward);
// The land drawn around a level out to the horizon: wider than the camera's reach, a little
// below the lowest ground so that the level's own ground and roads always lie on top of it.
constexpr float kTerrainSize = 4000, kTerrainDrop = 0.3f, kTerrainSnap = 50;
constexpr Color kTerrainColor{0.35f, 0.5f, 0.3f, 1};

int meshIndex(ShapeKind k) {
  switch (k) {
    case ShapeKind::Cylinder:
      return 1;
    case ShapeKind::Sphere:
      return 2;
    case ShapeKind::Plane:
      return 3;
    default:
      return 0;
  }
}

Color partColor(Color base, const ShapePart& p) {
  const float t = p.tint.a;
  Color c{base.r * p.shade, base.g * p.shade, base.b * p.shade, base.a};
  if (t > 0)
    c = {c.r + (p.tint.r - c.r) * t, c.g + (p.tint.g - c.g) * t, c.b + (p.tint.b - c.b) * t, c.a};
  return c;
}

bool hasOwnWheels(const GameObject& o) {
  for (const char* name : kWheelNames)
    if (o.findChild(name)) return true;
  return false;
}

// Ground surfaces get the grid: planes, and level road boxes named "Ground...". A level's
// own land, the plane named "Ground", is drawn as terrain.
bool isGround(const GameObject& o, ShapeKind k) {
  return k == ShapeKind::Plane || o.name.rfind("Ground", 0) == 0;
}
bool isLevelLand(const GameObject& o, ShapeKind k) {
  return k == ShapeKind::Plane && o.name == "Ground";
}

SceneRenderer::Instance instanceOf(const glm::mat4& model, Color c, int surface) {
  // A flat shape (a size of 0 on an axis) has no inverse; its rotation lights it well enough.
  const glm::mat3 m3(model);
  const glm::mat3 normal = std::abs(glm::determinant(m3)) > 1e-9f ? glm::inverseTranspose(m3) : m3;
  return {model, {c.r, c.g, c.b, c.a}, glm::vec4(normal[0], float(surface)), normal[1], normal[2]};
}

void setInstanceAttributes(size_t first) {
  using Instance = SceneRenderer::Instance;
  const auto at = [first](size_t offset) {
    return reinterpret_cast<void*>(first * sizeof(Instance) + offset);
  };
  for (int i = 0; i < 4; ++i)
    glVertexAttribPointer(2 + i, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          at(offsetof(Instance, model) + sizeof(glm::vec4) * i));
  glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, sizeof(Instance), at(offsetof(Instance, color)));
  glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                        at(offsetof(Instance, normal0)));
  glVertexAttribPointer(8, 3, GL_FLOAT, GL_FALSE, sizeof(Instance),
                        at(offsetof(Instance, normal1)));
  glVertexAttribPointer(9, 3, GL_FLOAT, GL_FALSE, sizeof(Instance),
                        at(offsetof(Instance, normal2)));
}

// Opaque shapes that stand up first, then the roads, the land and, last, the plane out to the
// horizon: what is drawn later and hidden fails the depth test before it is shaded, and the
// ground, under everything, is most of the hidden pixels.
int drawRank(int mesh, int group) {
  if (mesh == kPlaneMesh) return 3;
  if (group == kLandGroup || group == kSandGroup || group == kPavingGroup || group == kWaterGroup)
    return 2;
  return group == kRoadGroup ? 1 : 0;
}

GLint uniform(GLuint program, const char* name) { return glGetUniformLocation(program, name); }

// The lights chosen are those nearest to a point this far ahead of the camera, where the
// player looks.
constexpr float kLightFocusAhead = 12;

void setLocalLights(GLuint program, const LocalLights& lights, size_t slots) {
  // Every slot the program has: a slot without a light is black.
  glm::vec4 positions[kMostLamps] = {};
  glm::vec3 colors[kMostLamps] = {};
  const size_t count = std::min(lights.points().size(), slots);
  for (size_t i = 0; i < count; ++i) {
    const PointLight& l = lights.points()[i];
    positions[i] = glm::vec4(l.position, 1 / (l.reach * l.reach));
    colors[i] = l.color;
  }
  glUniform4fv(uniform(program, "uLampPosition"), GLsizei(slots), glm::value_ptr(positions[0]));
  glUniform3fv(uniform(program, "uLampColor"), GLsizei(slots), glm::value_ptr(colors[0]));
  const SpotLight& spot = lights.spot();
  glUniform4f(uniform(program, "uSpotPosition"), spot.position.x, spot.position.y, spot.position.z,
              spot.reach);
  glUniform3fv(uniform(program, "uSpotDirection"), 1, glm::value_ptr(spot.direction));
  glUniform3fv(uniform(program, "uSpotColor"), 1, glm::value_ptr(spot.color));
  glUniform2f(uniform(program, "uSpotCone"), spot.cosOuter, spot.cosInner);
}

}  // namespace

Color srgbOf(Vec3 linear, float alpha = 1) {
  return {std::pow(linear.x, 1 / 2.2f), std::pow(linear.y, 1 / 2.2f), std::pow(linear.z, 1 / 2.2f),
          alpha};
}

bool isClosedDoorOfModelledCar(const GameObject& o, const std::map<std::string, bool>& modelled) {
  const GameObject* car = carOfShutDoor(o);
  const auto it = car ? modelled.find(car->name) : modelled.end();
  return it != modelled.end() && it->second;
}

bool isWheelOfModelledCar(const GameObject& o, const std::map<std::string, bool>& modelled) {
  const GameObject* car = o.parent();
  if (!car) return false;
  bool wheel = false;
  for (const char* name : kWheelNames) wheel = wheel || o.name == name;
  const auto it = modelled.find(car->name);
  return wheel && it != modelled.end() && it->second;
}

SceneRenderer::SceneRenderer(Quality quality, std::string modelsDir)
    : quality_(quality), modelsDir_(std::move(modelsDir)), nightPrograms_(currentDialect()) {
  const GlslDialect dialect = currentDialect();
  for (int g = 0; g < kSurfaceGroups; ++g) {
    scenePrograms_[g] =
        buildProgram(dialect, kSceneVertexShader, kSceneFragmentShader, surfaceGroupDefine(g));
    const std::string cheap = std::string(kCheapShaders) + surfaceGroupDefine(g);
    cheapScenePrograms_[g] =
        buildProgram(dialect, kSceneVertexShader, kSceneFragmentShader, cheap.c_str());
  }
  depthProgram_ = buildProgram(dialect, kDepthVertexShader, kDepthFragmentShader);
  skyProgram_ = buildProgram(dialect, kSkyVertexShader, kSkyFragmentShader);
  cheapSkyProgram_ = buildProgram(dialect, kSkyVertexShader, kSkyFragmentShader, kCheapShaders);
  glGenBuffers(1, &instanceVbo_);
  glGenVertexArrays(1, &skyVao_);
  upload(boxMesh());
  upload(cylinderMesh());
  upload(sphereMesh());
  upload(planeMesh());
  haloMesh_ = upload(sphereMesh(6, 12));  // it fades to its outline: a few faces do
  setQuality(quality);
}

SceneRenderer::~SceneRenderer() {
  for (auto& m : meshes_) {
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ebo);
    glDeleteVertexArrays(1, &m.vao);
  }
  shadowMap_.reset();
  glDeleteBuffers(1, &instanceVbo_);
  glDeleteVertexArrays(1, &skyVao_);
  for (int g = 0; g < kSurfaceGroups; ++g) {
    glDeleteProgram(scenePrograms_[g]);
    glDeleteProgram(cheapScenePrograms_[g]);
  }
  glDeleteProgram(depthProgram_);
  glDeleteProgram(skyProgram_);
  glDeleteProgram(cheapSkyProgram_);
}

void SceneRenderer::setDeviceLimits(DeviceLimits limits) {
  limits_ = limits;
  setQuality(quality_);
}

void SceneRenderer::setQuality(Quality quality) {
  quality_ = quality;
  const QualityKnobs k = knobs();
  // The post pass smooths edges where the window's buffer has no samples to; it and a scene
  // drawn at a scale of the window draw off-screen first. A multisampled window is a
  // graphics card's, where pixels are cheap: the scene keeps its size and samples there.
  const bool postPass = k.msaaSamples > 0 && !windowMultisampled_;
  if (postPass && !fxaa_) fxaa_ = std::make_unique<FxaaPass>(currentDialect());
  if (!postPass) fxaa_.reset();
  if (postPass || (!windowMultisampled_ && k.sceneScale < 1)) {
    if (!sceneTarget_) sceneTarget_ = std::make_unique<SceneTarget>(currentDialect());
  } else {
    sceneTarget_.reset();
  }
  if (!k.shadows)
    shadowMap_.reset();
  else if (!shadowMap_ || shadowMap_->size() != k.shadowMapSize)
    shadowMap_ = std::make_unique<ShadowMap>(k.shadowMapSize);
}

const SceneRenderer::GpuModel* SceneRenderer::model(const std::string& name) {
  if (modelsDir_.empty()) return nullptr;
  auto [it, fresh] = models_.try_emplace(name);
  if (!fresh) return it->second ? &*it->second : nullptr;
  const std::string path = modelsDir_ + "/" + name + ".glb";
  if (!std::filesystem::exists(path)) return nullptr;  // today's shapes, silently
  std::string error;
  const std::optional<Model> loaded = loadModel(path, error);
  if (!loaded) {
    // A broken file is the player's or a modder's to fix: say which, draw the shapes.
    std::fprintf(stderr, "model: %s\n", error.c_str());
    return nullptr;
  }
  GpuModel gpu;
  for (const ModelPart& p : loaded->parts)
    gpu.parts.push_back({upload(p.mesh), modelMirror() * p.pivot, p.wheel, carLightOf(p.material),
                         p.material == "paint", srgbOf(p.baseColor), srgbOf(p.emissive), p.material,
                         jointOf(p.node), modelMirror() * p.nodeFrame,
                         glm::inverse(p.nodeFrame) * p.pivot});
  it->second = std::move(gpu);
  return &*it->second;
}

int SceneRenderer::upload(const Mesh& mesh, int slot) {
  const IndexedMesh indexed = indexedMesh(mesh);
  const auto fill = [&](GpuMesh& gpu) {
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(indexed.vertices.size() * sizeof(Vertex)),
                 indexed.vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ebo);  // kept by the bound vertex array
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indexed.indices.size() * sizeof(uint32_t)),
                 indexed.indices.data(), GL_STATIC_DRAW);
    gpu.count = static_cast<int>(indexed.indices.size());
    gpu.bounds = boundsOf(mesh, [](const Vertex& v) { return v.position; });
  };
  if (slot >= 0) {
    GpuMesh& gpu = meshes_[size_t(slot)];
    glBindVertexArray(gpu.vao);
    fill(gpu);
    glBindVertexArray(0);
    return slot;
  }
  GpuMesh& gpu = meshes_.emplace_back();
  glGenVertexArrays(1, &gpu.vao);
  glGenBuffers(1, &gpu.vbo);
  glGenBuffers(1, &gpu.ebo);
  glBindVertexArray(gpu.vao);
  fill(gpu);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<void*>(offsetof(Vertex, normal)));
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  for (int a = 2; a <= 9; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribDivisor(a, 1);
  }
  setInstanceAttributes(0);
  glBindVertexArray(0);
  return static_cast<int>(meshes_.size() - 1);
}

void SceneRenderer::gather(const Engine& engine, const WorldDrawer::View& sight,
                           const Frustum& view, const Frustum* shadowView) {
  const Vec3 eye = sight.eye;
  batches_.clear();
  std::map<std::string, bool> modelled;  // car name → drawn with its model
  // The land under a level: found from its ground plane and road boxes.
  bool level = false;
  float lowest = 0;
  Color land = kTerrainColor;
  // Every shape comes through here: what neither the camera nor the sun's box holds is
  // skipped before anything is worked out for it. Flat ground only receives shadows.
  auto add = [&](int mesh, const glm::mat4& model, Color c, int surface, bool casts = true) {
    if (c.a <= 0.01f) return;
    const Bounds box = placed(meshes_[size_t(mesh)].bounds, model);
    const bool seen = view.sees(box);
    if (c.a < 0.99f) {
      if (seen)
        batches_.addSeeThrough(mesh, instanceOf(model, c, surface),
                               glm::length(Vec3(model[3]) - eye));
      return;
    }
    casts = casts && mesh != kPlaneMesh && shadowView && shadowView->sees(box);
    if (!seen && !casts) return;
    using Use = InstanceBatches::Use;
    batches_.addOpaque(mesh,
                       !casts ? Use::Seen
                       : seen ? Use::SeenAndCasts
                              : Use::CastsOnly,
                       instanceOf(model, c, surface));
  };
  const bool world = world_.update(engine);
  const double seconds = engine.time().time;
  const auto gatherObject = [&](GameObject& o) {
    if (addPropModel(o, seconds, add)) return true;           // its model stands for its shapes
    if (isClosedDoorOfModelledCar(o, modelled)) return true;  // the model has its doors
    if (isShowroomFloor(o)) return true;                      // the room draws its own
    for (const auto& comp : o.components()) {
      auto* shape = dynamic_cast<ShapeRenderer*>(comp.get());
      if (!shape || !shape->enabled()) continue;
      if (isWheelOfModelledCar(o, modelled)) continue;  // its model has its own wheels
      if (shape->kind != ShapeKind::CarBody && world) {
        if (world_.replaces(o)) continue;
        Color look = shape->color;
        if (const std::optional<int> surface = world_.surfaceFor(o, look)) {
          add(meshIndex(shape->kind), modelMatrix(o, shape->size), look, *surface);
          continue;
        }
      }
      if (shape->kind != ShapeKind::CarBody) {
        const bool levelLand = isLevelLand(o, shape->kind);
        if (levelLand || (isGround(o, shape->kind) && shape->color.a > 0.99f)) {
          const glm::mat4 m = modelMatrix(o, shape->size);
          // The lowest corner of a box's top (a ramp's foot), or the height of a plane.
          const float top =
              shape->kind == ShapeKind::Plane
                  ? m[3].y
                  : m[3].y + 0.5f * (std::abs(m[1].y) - std::abs(m[0].y) - std::abs(m[2].y));
          lowest = level ? std::min(lowest, top) : top;
          level = true;
          if (levelLand) land = shape->color;
        }
        add(meshIndex(shape->kind), modelMatrix(o, shape->size), shape->color,
            levelLand                  ? kTerrain
            : isGround(o, shape->kind) ? kRoadGrid
                                       : kPlain);
        continue;
      }
      const glm::mat4 base = modelMatrix(o, {1, 1, 1});
      if (lightsOn_ && shape->color.a > 0.99f)  // a ghost car lights nothing
        localLights_.addHeadlights(o, o.get<VehicleController>() != nullptr);
      if (const GpuModel* car = model(carModelFile(o))) {
        modelled[o.name] = true;
        for (const GpuModel::Part& p : car->parts) {
          glm::mat4 m = base * p.pivot;
          const GameObject* wheel = p.wheel >= 0 ? o.findChild(kWheelNames[p.wheel]) : nullptr;
          if (wheel) {
            glm::mat4 turn = p.pivot;
            turn[3] = glm::vec4(0, 0, 0, 1);
            m = modelMatrix(*wheel, {1, 1, 1}) * glm::mat4_cast(glm::inverse(kWheelLay)) * turn;
          }
          const bool on = carLightOn(o, p.light) || (lightsOn_ && p.light == CarLight::Head);
          // After dark the brake lights glow faintly as tail lights.
          const bool tail = !on && lightsOn_ && p.light == CarLight::Brake;
          const Color c = on        ? p.glow
                          : tail    ? Color{(p.color.r + p.glow.r) / 2, (p.color.g + p.glow.g) / 2,
                                         (p.color.b + p.glow.b) / 2, 1}
                          : p.paint ? shape->color
                                    : p.color;
          // The body's alpha carries over, so a ghost car is drawn see-through.
          add(p.mesh, m, {c.r, c.g, c.b, shape->color.a}, on || tail ? kGlowing : kPlain);
        }
        continue;
      }
      modelled[o.name] = false;
      for (const ShapePart& p : carBodyParts(shape->size, !hasOwnWheels(o))) {
        glm::mat4 m = glm::translate(base, p.centre) * glm::mat4_cast(p.rotation);
        add(meshIndex(p.mesh), glm::scale(m, p.size), partColor(shape->color, p), kPlain);
      }
    }
    return true;
  };
  engine.forEachActive(gatherObject);
  // A paused or ended level stays in sight behind its panel.
  for (GameObject* held : levelOutOfPlay(engine)) visitAsActive(*held, gatherObject);
  addShowroom(engine, add);
  addLampPosts(add, eye);
  if (world) {
    const QualityKnobs k = knobsFor(quality_);
    // Low quality keeps the scenery near: each prop costs a two-core machine's software
    // renderer more than the rest of the world.
    const bool high = k.detailedShading;
    world_.emit(sight,
                {high ? 560.0f : 420.0f, high ? 200.0f : 90.0f, k.shadows ? k.shadowDistance : 0,
                 high ? 50.0f : 40.0f},
                {add,
                 [&](const char* name, const glm::mat4& m, bool casts) {
                   const GpuModel* prop = model(name);
                   if (!prop) return false;
                   for (const GpuModel::Part& p : prop->parts)
                     add(p.mesh, m * p.pivot, {p.color.r, p.color.g, p.color.b, 1}, kPlain, casts);
                   return true;
                 },
                 [&](const Mesh& mesh, int slot) { return upload(mesh, slot); }});
  } else if (level) {
    // Moved with the camera in steps, so the land's pattern stays put under it.
    const Vec3 at{std::round(eye.x / kTerrainSnap) * kTerrainSnap, lowest - kTerrainDrop,
                  std::round(eye.z / kTerrainSnap) * kTerrainSnap};
    const glm::mat4 m =
        glm::scale(glm::translate(glm::mat4(1.0f), at), Vec3{kTerrainSize, 1, kTerrainSize});
    add(kPlaneMesh, m, land, kTerrain);
  }
  batches_.finish(drawRank);
}

void SceneRenderer::uploadInstances() {
  const std::vector<Instance>& all = batches_.instances();
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  // A fresh store only when the frame needs more room, with some to spare; otherwise the
  // same store is written over, which the driver need not allocate again.
  if (all.size() > instanceCapacity_ || instanceCapacity_ == 0) {
    instanceCapacity_ = std::max<size_t>(all.size() + all.size() / 2, 256);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instanceCapacity_ * sizeof(Instance)), nullptr,
                 GL_DYNAMIC_DRAW);
  }
  if (!all.empty())
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(all.size() * sizeof(Instance)), all.data());
}

void SceneRenderer::drawBatches(const std::vector<Batch>& batches, const uint32_t* programs,
                                int flushEvery) {
  int group = -1, drawn = 0;
  for (const Batch& b : batches) {
    if (programs && b.group != group) glUseProgram(programs[group = b.group]);
    glBindVertexArray(meshes_[b.mesh].vao);
    setInstanceAttributes(size_t(b.first));
    glDrawElementsInstanced(GL_TRIANGLES, meshes_[b.mesh].count, GL_UNSIGNED_INT, nullptr, b.count);
    ++lastDrawCalls_;
    if (flushEvery > 0 && ++drawn % flushEvery == 0) glFlush();
  }
}

void SceneRenderer::setEffects(const SceneEffects* effects) {
  effects_ = effects;
  if (effects && !effectsRenderer_)
    effectsRenderer_ = std::make_unique<EffectsRenderer>(currentDialect());
}

void SceneRenderer::setWindowMultisampled(bool multisampled) {
  windowMultisampled_ = multisampled;
  setQuality(quality_);
}

void SceneRenderer::draw(const Engine& engine, int width, int height) {
  drawScene(engine, width, height);
  putInWindow(width, height);
}

void SceneRenderer::putInWindow(int width, int height) {
  if (!std::exchange(drewOffScreen_, false)) return;
  if (fxaa_)
    fxaa_->draw(*sceneTarget_, width, height);
  else
    sceneTarget_->copyTo(width, height);
  ++lastDrawCalls_;
}

void SceneRenderer::drawScene(const Engine& engine, int width, int height,
                              const std::function<void()>& beforeWindow) {
  lastShapes_ = lastDrawCalls_ = 0;
  const bool offScreen = sceneTarget_ && width > 0 && height > 0;
  drewOffScreen_ = offScreen;
  bool windowFree = false;
  const auto freeWindow = [&] {
    if (!std::exchange(windowFree, true) && beforeWindow) beforeWindow();
  };
  if (!offScreen) freeWindow();
  const float scale = knobs().sceneScale;
  const auto bindTarget = [&] {
    if (offScreen) {
      sceneTarget_->bind(scaledLength(width, scale), scaledLength(height, scale));
    } else {
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
      glViewport(0, 0, width, height);
    }
  };
  // What was set up goes to the driver, so that a software renderer's threads start on it.
  const auto handOver = [&] {
    glFlush();
    freeWindow();
  };
  bindTarget();
  const LevelLook* look = engine.findObjectOfType<LevelLook>();
  const SceneLighting light = sceneLighting(engine, look);
  lightsOn_ = light.lightsOn;
  lampPosts_ = &streetLamps_.of(engine, look);
  postReach_ = std::min(kPostsReach, light.fogEnd);
  localLights_.clear();
  const Vec3 horizonSrgb{std::pow(light.horizon.x, 1 / 2.2f), std::pow(light.horizon.y, 1 / 2.2f),
                         std::pow(light.horizon.z, 1 / 2.2f)};
  glClearColor(horizonSrgb.x, horizonSrgb.y, horizonSrgb.z, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  Camera* camera = activeCamera(engine);
  if (!camera || width <= 0 || height <= 0) return handOver();

  const EyeView eye = eyeView(*camera, effects_ ? &effects_->cameraFeel() : nullptr);
  const Vec3 eyePos = eye.position;
  const float aspect = float(width) / float(height);
  const glm::mat4 projection =
      projectionMatrix(eye.fovDeg, aspect, camera->nearPlane, camera->farPlane);
  const glm::mat4 viewProj = projection * viewMatrix(eyePos, eye.rotation);

  lookingAlong_ = eye.rotation * kForward;
  glm::mat4 shadowViewProj(1.0f);
  const QualityKnobs knobs = this->knobs();
  if (shadowMap_)
    shadowViewProj = fitShadow(
        {eyePos, eye.rotation, eye.fovDeg, aspect, camera->nearPlane, knobs.shadowDistance},
        light.sunDirection, shadowMap_->size());
  const Frustum shadowView(shadowViewProj);
  const float halfWidth = std::atan(std::tan(glm::radians(eye.fovDeg) / 2) * aspect);
  gather(engine, {eyePos, eye.rotation * kForward, halfWidth}, Frustum(viewProj),
         shadowMap_ ? &shadowView : nullptr);
  uploadInstances();

  glDisable(GL_CULL_FACE);  // the left-handed view mirrors winding; shapes are closed anyway
  glEnable(GL_DEPTH_TEST);
  if (shadowMap_) {
    shadowMap_->beginPass();
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.0f);
    glUseProgram(depthProgram_);
    glUniformMatrix4fv(uniform(depthProgram_, "uShadowViewProj"), 1, GL_FALSE,
                       glm::value_ptr(shadowViewProj));
    drawBatches(batches_.casters());
    glDisable(GL_POLYGON_OFFSET_FILL);
    bindTarget();
  }
  handOver();

  const bool cheap = !knobs.detailedShading;
  // After dark every group's program is also lit by the lamps and headlights.
  uint32_t lit[kSurfaceGroups] = {};
  const size_t slots = cheap ? kMostLampsCheap : kMostLamps;
  if (light.lightsOn) {
    if (cheap) localLights_.spotAsPool();
    static_assert(knobsFor(Quality::High).lamps <= int(kMostLamps) &&
                  knobsFor(Quality::Low).lamps <= int(kMostLampsCheap));
    localLights_.keepNearest(eyePos + eye.rotation * kForward * kLightFocusAhead,
                             std::min(slots, size_t(knobs.lamps)));
    for (int g = 0; g < kSurfaceGroups; ++g) lit[g] = nightPrograms_.litScene(cheap, g);
  }
  const uint32_t* programs = light.lightsOn ? lit : cheap ? cheapScenePrograms_ : scenePrograms_;
  for (int g = 0; g < kSurfaceGroups; ++g) {
    const GLuint p = programs[g];
    glUseProgram(p);
    if (light.lightsOn) setLocalLights(p, localLights_, slots);
    glUniformMatrix4fv(uniform(p, "uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniformMatrix4fv(uniform(p, "uShadowViewProj"), 1, GL_FALSE, glm::value_ptr(shadowViewProj));
    glUniform3fv(uniform(p, "uSunDirection"), 1, glm::value_ptr(light.sunDirection));
    glUniform3fv(uniform(p, "uSunColor"), 1, glm::value_ptr(light.sunColor));
    glUniform3fv(uniform(p, "uSkyAmbient"), 1, glm::value_ptr(light.skyAmbient));
    glUniform3fv(uniform(p, "uGroundAmbient"), 1, glm::value_ptr(light.groundAmbient));
    glUniform3fv(uniform(p, "uCamera"), 1, glm::value_ptr(eyePos));
    glUniform1f(uniform(p, "uTime"),
                std::chrono::duration<float>(std::chrono::steady_clock::now() - start_).count());
    glUniform3fv(uniform(p, "uFogColor"), 1, glm::value_ptr(light.horizon));
    glUniform2f(uniform(p, "uFog"), light.fogStart, light.fogEnd);
    // The cheap variant has no shadow uniforms at all.
    glUniform1i(uniform(p, "uShadows"), shadowMap_ && !cheap ? 1 : 0);
    glUniform1i(uniform(p, "uShadowMap"), kShadowUnit);
    if (shadowMap_ && !cheap) shadowMap_->bindTexture(kShadowUnit);
  }
  drawBatches(batches_.opaque(), programs, kFlushEvery);
  const EffectsView effectsView{viewProj, eyePos, eye.rotation, light};
  if (effects_) lastDrawCalls_ += effectsRenderer_->drawOnGround(*effects_, effectsView);
  // The sky after the opaque shapes, at the far plane with the depth test on: the software
  // renderer then shades only the pixels it shows, not the whole screen under the ground.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  const GLuint sky = light.stars > 0 ? nightPrograms_.starrySky(cheap)
                     : cheap         ? cheapSkyProgram_
                                     : skyProgram_;
  glUseProgram(sky);
  const glm::mat4 turnedOnly = projection * viewMatrix({0, 0, 0}, eye.rotation);
  glUniformMatrix4fv(uniform(sky, "uInverseViewProj"), 1, GL_FALSE,
                     glm::value_ptr(glm::inverse(turnedOnly)));
  glUniform3fv(uniform(sky, "uZenith"), 1, glm::value_ptr(light.zenith));
  glUniform3fv(uniform(sky, "uHorizon"), 1, glm::value_ptr(light.horizon));
  glUniform3fv(uniform(sky, "uSunDirection"), 1, glm::value_ptr(light.sunDirection));
  glUniform3fv(uniform(sky, "uSunColor"), 1, glm::value_ptr(light.sunColor));
  glUniform3fv(uniform(sky, "uDiscColor"), 1, glm::value_ptr(light.discColor));
  glUniform1f(uniform(sky, "uSunGlow"), light.sunGlow);
  glUniform3fv(uniform(sky, "uCloudColor"), 1, glm::value_ptr(light.cloudColor));
  glUniform1f(uniform(sky, "uStars"), light.stars);
  glBindVertexArray(skyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++lastDrawCalls_;
  glDepthFunc(GL_LESS);

  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  drawBatches(batches_.seeThrough(), programs);
  glDepthMask(GL_TRUE);
  if (effects_) lastDrawCalls_ += effectsRenderer_->drawInAir(*effects_, effectsView);
  glBindVertexArray(0);
  glUseProgram(0);
  glFlush();
  lastShapes_ = static_cast<int>(batches_.instances().size());
}

}  // namespace curbside::render
