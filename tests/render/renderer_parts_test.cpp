// The renderer's pure parts: the shadow map's fit around the view, the shader sources made
// for each GL dialect, and meshes folded into shared vertices.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>

#include "render/gl_program.h"
#include "render/indexed_mesh.h"
#include "render/meshes.h"
#include "render/shadow_fit.h"

namespace curbside::render {
namespace {

std::vector<Vec3> sliceCorners(const ShadowView& v) {
  std::vector<Vec3> out;
  const float tanY = std::tan(glm::radians(v.fovDeg) / 2), tanX = tanY * v.aspect;
  for (float d : {v.nearPlane, v.distance})
    for (float sx : {-1.f, 1.f})
      for (float sy : {-1.f, 1.f})
        out.push_back(v.eye + v.rotation * Vec3{sx * tanX * d, sy * tanY * d, d});
  return out;
}

bool insideClip(const glm::mat4& m, Vec3 p) {
  const glm::vec4 c = m * glm::vec4(p, 1);
  return std::abs(c.x) <= 1.001f && std::abs(c.y) <= 1.001f && std::abs(c.z) <= 1.001f;
}

TEST(RenderShadowFitTest, TheWholeShadowedSliceAndItsCastersLieInTheMap) {
  const struct {
    Vec3 eye, euler, sun;
  } cases[] = {
      {{0, 3, -8}, {12, 0, 0}, {0.3f, -0.8f, 0.5f}},
      {{250, 40, 900}, {35, 140, 0}, {-0.6f, -0.3f, -0.2f}},  // a low sun, the camera turned
      {{-30, 2, 10}, {-5, -70, 0}, {0, -1, 0}},               // the sun straight overhead
  };
  for (const auto& c : cases) {
    const ShadowView view{c.eye, eulerDeg(c.euler), 60, 16.f / 9, 0.3f, 90};
    const glm::mat4 m = fitShadow(view, c.sun, 2048);
    for (Vec3 p : sliceCorners(view)) {
      EXPECT_TRUE(insideClip(m, p)) << "a corner of the slice from " << c.eye.x;
      // Something standing 150 m towards the sun still casts onto the slice.
      EXPECT_TRUE(insideClip(m, p - glm::normalize(c.sun) * 150.f)) << "a caster";
    }
  }
}

TEST(RenderShadowFitTest, MovingTheCameraMovesTheMapByWholeTexels) {
  const Vec3 sun = glm::normalize(Vec3{0.3f, -0.8f, 0.5f});
  const int size = 1024;
  const ShadowView a{{0, 3, 0}, eulerDeg(10, 20, 0), 60, 16.f / 9, 0.3f, 90};
  ShadowView b = a;
  for (float step : {0.013f, 0.31f, 2.7f}) {
    b.eye = a.eye + Vec3{step, 0, step * 0.7f};
    const glm::mat4 ma = fitShadow(a, sun, size), mb = fitShadow(b, sun, size);
    // The same world point lands on the same spot within a texel grid: whole texel offsets.
    const glm::vec4 pa = ma * glm::vec4(5, 0, 5, 1), pb = mb * glm::vec4(5, 0, 5, 1);
    for (float d : {(pa.x - pb.x) * size / 2, (pa.y - pb.y) * size / 2})
      EXPECT_NEAR(d, std::round(d), 0.02f) << "a step of " << step;
  }
}

TEST(RenderShaderSourceTest, EachDialectGetsItsVersionLineAndEsItsPrecision) {
  const std::string desktop = shaderSource(GlslDialect::Desktop330, "void main() {}\n");
  const std::string es = shaderSource(GlslDialect::Es300, "void main() {}\n");
  EXPECT_EQ(desktop.rfind("#version 330 core\n", 0), 0u);
  EXPECT_EQ(desktop.find("precision"), std::string::npos);
  EXPECT_EQ(es.rfind("#version 300 es\n", 0), 0u);
  EXPECT_NE(es.find("precision highp float;"), std::string::npos);
  EXPECT_NE(es.find("precision highp sampler2DShadow;"), std::string::npos);
  for (const std::string& s : {desktop, es}) EXPECT_NE(s.find("void main() {}"), std::string::npos);
}

bool sameBits(const Vertex& a, const Vertex& b) { return std::memcmp(&a, &b, sizeof(Vertex)) == 0; }

TEST(RenderIndexedMeshTest, DrawsTheSameCornersInOrderFromFewerVertices) {
  // A hard edge: the same corner with two normals, and 0 beside -0, must stay apart.
  const Mesh edge = {{{0, 0, 0}, {0, 1, 0}}, {{1, 0, 0}, {0, 1, 0}}, {{0, 0, 1}, {0, 1, 0}},
                     {{0, 0, 0}, {1, 0, 0}}, {{1, 0, 0}, {1, 0, 0}}, {{-0.f, 0, 1}, {0, 1, 0}}};
  const struct {
    const char* name;
    Mesh mesh;
    size_t vertices;  // distinct corners expected, 0 for "at most half the corners"
  } cases[] = {
      {"box", boxMesh(), 24},  // four corners a face: its normal is its own
      {"sphere", sphereMesh(), 0}, {"cylinder", cylinderMesh(), 0},
      {"hard edge", edge, 6},      {"empty", {}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const IndexedMesh m = indexedMesh(c.mesh);
    ASSERT_EQ(m.indices.size(), c.mesh.size());
    for (size_t i = 0; i < c.mesh.size(); ++i) {
      ASSERT_LT(m.indices[i], m.vertices.size());
      EXPECT_TRUE(sameBits(m.vertices[m.indices[i]], c.mesh[i])) << "corner " << i;
    }
    if (c.vertices)
      EXPECT_EQ(m.vertices.size(), c.vertices);
    else
      EXPECT_LE(m.vertices.size() * 2, c.mesh.size());
  }
}

}  // namespace
}  // namespace curbside::render
