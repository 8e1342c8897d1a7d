// Draws the 3D scene, forward, through the active camera (see view.h): a sky, then every
// active object's enabled ShapeRenderer in its colour, lit by the scene's sun (with shadows
// at high quality) and its sky, fogged into the horizon. Shapes of one mesh go in one
// instanced draw; see-through ones last, farthest first. A car is drawn with its model from
// the models folder when there is one (see car_models.h), a level's things with theirs
// (prop_models.h, posed as figure.h says), the garage with its room (showroom.h). Needs a
// current GL context.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <glm/mat4x4.hpp>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "render/car_models.h"
#include "render/effects_renderer.h"
#include "render/figure.h"
#include "render/frustum.h"
#include "render/fxaa_pass.h"
#include "render/instance_batches.h"
#include "render/local_lights.h"
#include "render/meshes.h"
#include "render/night_programs.h"
#include "render/render_quality.h"
#include "render/scene_target.h"
#include "render/shadow_map.h"
#include "render/street_lamps.h"
#include "render/surface_kinds.h"
#include "render/world_drawer.h"

namespace curbside::render {

// How the scene shader paints and lights a surface (an instance's normal0.w): surface_kinds.h.

class SceneRenderer {
 public:
  /// Models are read from `modelsDir` (NAME.glb) when first needed; empty: none.
  explicit SceneRenderer(Quality quality = Quality::High, std::string modelsDir = {});
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  /// Draws the scene over the whole window framebuffer of `width`×`height` pixels (through an
  /// off-screen picture at the knobs' sceneScale, or for the post pass), clearing it first:
  /// drawScene() and then putInWindow().
  void draw(const Engine& engine, int width, int height);
  /// The scene handed to the driver, in pieces as it is set up, so that a software renderer's
  /// threads shade while the rest is prepared, and the caller can do its own work before
  /// putInWindow(). `beforeWindow` runs once, before anything touches the window's own buffer:
  /// when the scene draws off-screen, only once the sun's shadow pass has been handed over,
  /// so that the caller's swap of the last frame waits on the renderer's threads while they
  /// have work.
  void drawScene(const Engine& engine, int width, int height,
                 const std::function<void()>& beforeWindow = {});
  /// Puts the picture drawScene() made off-screen into the window's buffer, scaled up and, at
  /// high quality, with smoothed edges; nothing when the scene was drawn into the window.
  void putInWindow(int width, int height);
  void setQuality(Quality quality);
  void setDeviceLimits(DeviceLimits limits);
  DeviceLimits deviceLimits() const { return limits_; }
  /// The knobs the renderer draws with: its quality within the device's limits.
  QualityKnobs knobs() const { return knobsFor(quality_, limits_); }
  /// Whether the window's own buffer is multisampled; when it is not, high quality smooths
  /// edges with a post pass instead.
  void setWindowMultisampled(bool multisampled);
  Quality quality() const { return quality_; }
  /// Draws `effects` (skid marks, particles) in the scene and views it with their camera
  /// feel; null for none.
  void setEffects(const SceneEffects* effects);
  /// Draws the model `file` alone, painted `paint`, in a studio's light into the bound
  /// framebuffer of `width`×`height` (card_pictures.cpp); false where there is no model.
  bool drawModelPicture(const std::string& file, Color paint, int width, int height);
  /// Shapes drawn by the last draw (tests, benchmarks).
  int lastShapeCount() const { return lastShapes_; }
  /// GL draw calls of the last draw, the shadow pass's included.
  int lastDrawCalls() const { return lastDrawCalls_; }

  using Instance = ShapeInstance;

 private:
  struct GpuMesh {
    uint32_t vao = 0, vbo = 0, ebo = 0;
    int count = 0;  ///< indices
    Bounds bounds;  ///< for skipping instances out of sight
  };
  using Batch = InstanceBatch;
  /// A loaded model: each part's mesh among meshes_, with how to draw it.
  struct GpuModel {
    struct Part {
      int mesh;
      glm::mat4 pivot;  ///< in the model, mirror included; a wheel's without its place
      int wheel;
      CarLight light;
      bool paint;         ///< takes the object's colour
      Color color, glow;  ///< sRGB: unlit, and a light that is on
      std::string material;
      Joint joint;  ///< the node that moves it, if any
      /// Where its node's motion pivots (mirror included), and the part in that node's frame.
      glm::mat4 frame, inFrame;
    };
    std::vector<Part> parts;
  };
  /// Hands one shape instance to the frame's lists: mesh, world matrix, sRGB colour, surface.
  using AddShape = std::function<void(int mesh, const glm::mat4& model, Color c, int surface)>;
  /// Draws `o` with its level model (scene_props.cpp); false where it has none, so its own
  /// shapes are drawn.
  bool addPropModel(GameObject& o, double seconds, const AddShape& add);
  /// The garage's room around its turntable, when the scene has one (showroom.cpp).
  void addShowroom(const Engine& engine, const AddShape& add);
  /// Into mesh slot `slot`, or a new one when it is negative; returns the slot.
  int upload(const Mesh& mesh, int slot = -1);
  const GpuModel* model(const std::string& name);
  /// Collects what `view` sees and, with a shadow pass, what casts into `shadowView`; the
  /// world around a level is worked out for `sight`.
  void gather(const Engine& engine, const WorldDrawer::View& sight, const Frustum& view,
              const Frustum* shadowView);
  void uploadInstances();
  /// With `programs`, each batch is drawn with its group's program. `flushEvery` > 0 hands
  /// the driver each so many draws as they are made.
  void drawBatches(const std::vector<Batch>& batches, const uint32_t* programs = nullptr,
                   int flushEvery = 0);
  /// The level's lamp posts near the camera, lit after dark (scene_lamps.cpp).
  void addLampPosts(const AddShape& add, Vec3 eye);

  Quality quality_;
  DeviceLimits limits_;
  uint32_t depthProgram_ = 0, skyProgram_ = 0, instanceVbo_ = 0, skyVao_ = 0;
  uint32_t cheapSkyProgram_ = 0;  ///< for quality without detail
  // The scene's programs, one per group of surfaces; the cheap ones for quality without detail.
  uint32_t scenePrograms_[kSurfaceGroups] = {}, cheapScenePrograms_[kSurfaceGroups] = {};
  std::string modelsDir_;
  std::vector<GpuMesh> meshes_;  // box, cylinder, sphere, plane, then the models' parts
  std::map<std::string, std::optional<GpuModel>> models_;  // nothing: no such model
  std::unique_ptr<ShadowMap> shadowMap_;
  std::unique_ptr<FxaaPass> fxaa_;
  // Where the scene draws when not straight into the window.
  std::unique_ptr<SceneTarget> sceneTarget_;
  WorldDrawer world_;  // the land, road edges and scenery around a level
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();  // waves
  bool windowMultisampled_ = true;
  InstanceBatches batches_;
  size_t instanceCapacity_ = 0;  // instances the buffer holds; it grows, never shrinks
  int lastShapes_ = 0, lastDrawCalls_ = 0;
  bool drewOffScreen_ = false;  // the last drawScene()'s picture waits for putInWindow()
  const SceneEffects* effects_ = nullptr;
  std::unique_ptr<EffectsRenderer> effectsRenderer_;
  // Night: headlights and lamps on, the level's lamp posts, the lights near the camera.
  bool lightsOn_ = false;
  StreetLamps streetLamps_;
  const std::vector<LampPost>* lampPosts_ = nullptr;
  float postReach_ = 0;
  Vec3 lookingAlong_{0, 0, 1};  ///< the camera's forward
  int haloMesh_ = 0;
  LocalLights localLights_;
  NightPrograms nightPrograms_;
};

}  // namespace curbside::render
