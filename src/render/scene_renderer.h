// Draws the 3D scene with OpenGL 3.3 core: every active object's enabled ShapeRenderer in
// its colour under one directional light, a grid over the ground, fog towards the sky
// colour, through the active camera (see view.h). Needs a current GL context.
#pragma once

#include <array>
#include <cstdint>

#include "engine/engine.h"
#include "render/meshes.h"

namespace curbside::render {

class SceneRenderer {
 public:
  SceneRenderer();
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  /// Clears the viewport of `width`×`height` pixels and draws the scene.
  void draw(const Engine& engine, int width, int height);
  /// Shapes drawn by the last draw (tests, benchmarks).
  int lastShapeCount() const { return lastShapes_; }

 private:
  struct GpuMesh {
    uint32_t vao = 0, vbo = 0;
    int count = 0;
  };
  void upload(GpuMesh& gpu, const Mesh& mesh);

  uint32_t program_ = 0;
  int uModel_ = -1, uNormal_ = -1, uViewProj_ = -1, uColor_ = -1, uLight_ = -1, uCamera_ = -1,
      uGrid_ = -1, uSky_ = -1, uFog_ = -1;
  std::array<GpuMesh, 4> meshes_;  // box, cylinder, sphere, plane
  int lastShapes_ = 0;
};

}  // namespace curbside::render
