#include "render/scene_renderer.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/ui/render_model.h"
#include "render/view.h"
#include "vehicle/vehicle.h"

namespace curbside::render {

namespace {

constexpr Vec3 kSky{0.55f, 0.72f, 0.9f};
constexpr Vec3 kFallbackLightEuler{50, -30, 0};  // a scene without a light object
constexpr float kFogStart = 120, kFogEnd = 450;  // metres

const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat3 uNormal;
uniform mat4 uViewProj;
out vec3 vNormal;
out vec3 vWorld;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = uNormal * aNormal;
  gl_Position = uViewProj * world;
}
)";

// Lambert light plus ambient; a two-scale grid on ground surfaces; fog into the sky.
const char* kFragmentShader = R"(#version 330 core
in vec3 vNormal;
in vec3 vWorld;
uniform vec4 uColor;
uniform vec3 uLight;
uniform vec3 uCamera;
uniform int uGrid;
uniform vec3 uSky;
uniform vec2 uFog;
out vec4 fragColor;
float gridLines(vec2 p, float spacing) {
  vec2 q = p / spacing;
  vec2 g = abs(fract(q - 0.5) - 0.5) / max(fwidth(q), vec2(1e-4));
  return 1.0 - min(min(g.x, g.y), 1.0);
}
void main() {
  vec3 n = normalize(vNormal);
  float diffuse = max(dot(n, -uLight), 0.0);
  vec3 c = uColor.rgb * (0.38 + 0.62 * diffuse);
  if (uGrid == 1 && n.y > 0.7) {
    float line = max(gridLines(vWorld.xz, 2.0) * 0.35, gridLines(vWorld.xz, 10.0) * 0.7);
    c = mix(c, c * 0.55, line);
  }
  float f = clamp((length(vWorld - uCamera) - uFog.x) / (uFog.y - uFog.x), 0.0, 1.0);
  fragColor = vec4(mix(c, uSky, f), uColor.a);
}
)";

GLuint compile(GLenum kind, const char* source) {
  GLuint s = glCreateShader(kind);
  glShaderSource(s, 1, &source, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    throw std::runtime_error(std::string("shader: ") + log);
  }
  return s;
}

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

struct Draw {
  int mesh;
  glm::mat4 model;
  Color color;
  bool grid;
  float distance;
};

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

// Ground surfaces get the grid: planes, and level road boxes named "Ground...".
bool isGround(const GameObject& o, ShapeKind k) {
  return k == ShapeKind::Plane || o.name.rfind("Ground", 0) == 0;
}

}  // namespace

SceneRenderer::SceneRenderer() {
  GLuint vs = compile(GL_VERTEX_SHADER, kVertexShader);
  GLuint fs = compile(GL_FRAGMENT_SHADER, kFragmentShader);
  program_ = glCreateProgram();
  glAttachShader(program_, vs);
  glAttachShader(program_, fs);
  glLinkProgram(program_);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (!ok) throw std::runtime_error("shader program did not link");
  uModel_ = glGetUniformLocation(program_, "uModel");
  uNormal_ = glGetUniformLocation(program_, "uNormal");
  uViewProj_ = glGetUniformLocation(program_, "uViewProj");
  uColor_ = glGetUniformLocation(program_, "uColor");
  uLight_ = glGetUniformLocation(program_, "uLight");
  uCamera_ = glGetUniformLocation(program_, "uCamera");
  uGrid_ = glGetUniformLocation(program_, "uGrid");
  uSky_ = glGetUniformLocation(program_, "uSky");
  uFog_ = glGetUniformLocation(program_, "uFog");
  upload(meshes_[0], boxMesh());
  upload(meshes_[1], cylinderMesh());
  upload(meshes_[2], sphereMesh());
  upload(meshes_[3], planeMesh());
}

SceneRenderer::~SceneRenderer() {
  for (auto& m : meshes_) {
    glDeleteBuffers(1, &m.vbo);
    glDeleteVertexArrays(1, &m.vao);
  }
  glDeleteProgram(program_);
}

void SceneRenderer::upload(GpuMesh& gpu, const Mesh& mesh) {
  glGenVertexArrays(1, &gpu.vao);
  glGenBuffers(1, &gpu.vbo);
  glBindVertexArray(gpu.vao);
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.size() * sizeof(Vertex)), mesh.data(),
               GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<void*>(offsetof(Vertex, normal)));
  glBindVertexArray(0);
  gpu.count = static_cast<int>(mesh.size());
}

void SceneRenderer::draw(const Engine& engine, int width, int height) {
  glViewport(0, 0, width, height);
  glClearColor(kSky.r, kSky.g, kSky.b, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  lastShapes_ = 0;
  Camera* camera = activeCamera(engine);
  if (!camera || width <= 0 || height <= 0) return;

  const GameObject& eye = camera->gameObject();
  const Vec3 eyePos = eye.position();
  const glm::mat4 viewProj = projectionMatrix(camera->fieldOfView, float(width) / float(height),
                                              camera->nearPlane, camera->farPlane) *
                             viewMatrix(eyePos, eye.rotation());
  const GameObject* light = engine.find("Directional Light");
  const Vec3 lightDir = light ? light->forward() : eulerDeg(kFallbackLightEuler) * kForward;

  std::vector<Draw> opaque, clear;
  auto add = [&](int mesh, const glm::mat4& model, Color c, bool grid) {
    if (c.a <= 0.01f) return;
    const float d = glm::length(Vec3(model[3]) - eyePos);
    (c.a < 0.99f ? clear : opaque).push_back({mesh, model, c, grid, d});
  };
  engine.forEachActive([&](GameObject& o) {
    for (const auto& comp : o.components()) {
      auto* shape = dynamic_cast<ShapeRenderer*>(comp.get());
      if (!shape || !shape->enabled()) continue;
      if (shape->kind != ShapeKind::CarBody) {
        add(meshIndex(shape->kind), modelMatrix(o, shape->size), shape->color,
            isGround(o, shape->kind));
        continue;
      }
      const glm::mat4 base = modelMatrix(o, {1, 1, 1});
      for (const ShapePart& p : carBodyParts(shape->size, !hasOwnWheels(o))) {
        glm::mat4 m = glm::translate(base, p.centre) * glm::mat4_cast(p.rotation);
        add(meshIndex(p.mesh), glm::scale(m, p.size), partColor(shape->color, p), false);
      }
    }
    return true;
  });
  // See-through shapes last, farthest first, over what is behind them.
  std::sort(clear.begin(), clear.end(),
            [](const Draw& a, const Draw& b) { return a.distance > b.distance; });

  glEnable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);  // the left-handed view mirrors winding; shapes are closed anyway
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(program_);
  glUniformMatrix4fv(uViewProj_, 1, GL_FALSE, glm::value_ptr(viewProj));
  glUniform3fv(uLight_, 1, glm::value_ptr(lightDir));
  glUniform3fv(uCamera_, 1, glm::value_ptr(eyePos));
  glUniform3fv(uSky_, 1, glm::value_ptr(kSky));
  glUniform2f(uFog_, kFogStart, kFogEnd);
  auto run = [&](const std::vector<Draw>& draws) {
    for (const Draw& d : draws) {
      // A flat shape (a size of 0 on an axis) has no inverse; its rotation lights it well enough.
      const glm::mat3 m3(d.model);
      const glm::mat3 normal =
          std::abs(glm::determinant(m3)) > 1e-9f ? glm::inverseTranspose(m3) : m3;
      glUniformMatrix4fv(uModel_, 1, GL_FALSE, glm::value_ptr(d.model));
      glUniformMatrix3fv(uNormal_, 1, GL_FALSE, glm::value_ptr(normal));
      glUniform4f(uColor_, d.color.r, d.color.g, d.color.b, d.color.a);
      glUniform1i(uGrid_, d.grid ? 1 : 0);
      glBindVertexArray(meshes_[d.mesh].vao);
      glDrawArrays(GL_TRIANGLES, 0, meshes_[d.mesh].count);
    }
  };
  run(opaque);
  glDepthMask(GL_FALSE);
  run(clear);
  glDepthMask(GL_TRUE);
  glBindVertexArray(0);
  glUseProgram(0);
  lastShapes_ = static_cast<int>(opaque.size() + clear.size());
}

}  // namespace curbside::render
