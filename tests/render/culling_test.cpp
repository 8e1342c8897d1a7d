// What the renderer skips and how it orders what it keeps: the view's planes taken from a
// camera's or the sun's matrix, and the per-mesh runs of the main and shadow passes.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "render/frustum.h"
#include "render/instance_batches.h"
#include "render/view.h"

namespace curbside::render {
namespace {

TEST(RenderFrustumTest, ASphereIsSkippedOnlyWhenWhollyOutsideTheView) {
  // A camera at the origin looking along +z (the world's forward), 60° high, 16:9, 0.3–500 m.
  const glm::mat4 camera =
      projectionMatrix(60, 16.f / 9, 0.3f, 500) * viewMatrix({0, 0, 0}, Quat(1, 0, 0, 0));
  // The sun's box: 100 m across, from 10 m to 210 m along -y, looking down.
  const glm::mat4 sun = glm::ortho(-50.f, 50.f, -50.f, 50.f, 10.f, 210.f) *
                        glm::lookAt(Vec3{0, 100, 0}, Vec3{0, 0, 0}, Vec3{0, 0, 1});
  const struct {
    const char* what;
    const glm::mat4* view;
    Bounds sphere;
    bool seen;
  } cases[] = {
      {"ahead", &camera, {{0, 0, 50}, 1}, true},
      {"behind", &camera, {{0, 0, -50}, 1}, false},
      {"behind but large enough to reach in front", &camera, {{0, 0, -5}, 6}, true},
      {"far to the right of the view's edge", &camera, {{200, 0, 50}, 1}, false},
      {"straddling the right edge", &camera, {{60, 0, 50}, 10}, true},
      {"past the far plane", &camera, {{0, 0, 520}, 10}, false},
      {"above the top edge", &camera, {{0, 60, 50}, 1}, false},
      {"inside the sun's box", &sun, {{20, 0, -20}, 1}, true},
      {"beside the sun's box", &sun, {{60, 0, 0}, 5}, false},
      {"beside it, touching its side", &sun, {{52, 0, 0}, 5}, true},
      {"below the box's floor", &sun, {{0, -150, 0}, 5}, false},
  };
  for (const auto& c : cases) EXPECT_EQ(Frustum(*c.view).sees(c.sphere), c.seen) << c.what;
}

TEST(RenderFrustumTest, AMeshsSphereFollowsItsPlaceAndLargestScale) {
  const std::vector<Vec3> corners = {{-0.5f, 0, -0.5f}, {0.5f, 1, 0.5f}, {0.5f, 0, -0.5f}};
  const Bounds local = boundsOf(corners, [](Vec3 p) { return p; });
  EXPECT_NEAR(local.centre.y, 0.5f, 1e-6f);
  for (Vec3 p : corners) EXPECT_LE(glm::length(p - local.centre), local.radius + 1e-6f);
  // Stretched 10× along x, turned, and moved: every stretched corner stays inside.
  const glm::mat4 model = glm::scale(
      glm::rotate(glm::translate(glm::mat4(1), Vec3{5, 2, 7}), 0.7f, Vec3{0, 1, 0}), {10, 1, 2});
  const Bounds world = placed(local, model);
  for (Vec3 p : corners)
    EXPECT_LE(glm::length(Vec3(model * glm::vec4(p, 1)) - world.centre), world.radius + 1e-4f);
  EXPECT_EQ(boundsOf(std::vector<Vec3>{}, [](Vec3 p) { return p; }).radius, 0);
}

ShapeInstance tagged(float tag) {
  ShapeInstance s{};
  s.color = {tag, 0, 0, 1};
  return s;
}

std::vector<float> tags(const InstanceBatches& b, const InstanceBatch& run) {
  std::vector<float> out;
  for (int i = run.first; i < run.first + run.count; ++i)
    out.push_back(b.instances()[size_t(i)].color.r);
  return out;
}

TEST(RenderInstanceBatchesTest, EachMeshIsOneRunPerPassWhateverOrderItsShapesCameIn) {
  using Use = InstanceBatches::Use;
  InstanceBatches b;
  for (int frame = 0; frame < 2; ++frame) {  // the second frame reuses the first's lists
    b.clear();
    b.addOpaque(5, Use::CastsOnly, tagged(1));
    b.addOpaque(0, Use::Seen, tagged(2));
    b.addOpaque(5, Use::SeenAndCasts, tagged(3));
    b.addSeeThrough(2, tagged(10), 5);
    b.addOpaque(5, Use::Seen, tagged(4));
    b.addOpaque(0, Use::SeenAndCasts, tagged(5));
    b.addSeeThrough(2, tagged(11), 30);
    b.addSeeThrough(0, tagged(12), 5);
    b.addSeeThrough(2, tagged(13), 20);
    b.finish();

    ASSERT_EQ(b.opaque().size(), 2u) << "frame " << frame;
    ASSERT_EQ(b.casters().size(), 2u);
    EXPECT_EQ(b.opaque()[0].mesh, 0);
    EXPECT_EQ(tags(b, b.opaque()[0]), (std::vector<float>{2, 5}));
    EXPECT_EQ(tags(b, b.casters()[0]), (std::vector<float>{5}));
    EXPECT_EQ(b.opaque()[1].mesh, 5);
    EXPECT_EQ(tags(b, b.opaque()[1]), (std::vector<float>{4, 3}));
    EXPECT_EQ(tags(b, b.casters()[1]), (std::vector<float>{3, 1}));
    // Farthest first; of two as far, the one added first; neighbours of one mesh share a run.
    ASSERT_EQ(b.seeThrough().size(), 2u);
    EXPECT_EQ(tags(b, b.seeThrough()[0]), (std::vector<float>{11, 13, 10}));
    EXPECT_EQ(tags(b, b.seeThrough()[1]), (std::vector<float>{12}));
    EXPECT_EQ(b.instances().size(), 9u);
  }
  b.clear();
  b.finish();
  EXPECT_TRUE(b.instances().empty());
  EXPECT_TRUE(b.opaque().empty() && b.casters().empty() && b.seeThrough().empty());
}

TEST(RenderInstanceBatchesTest, ARankOrdersTheOpaqueRunsAheadOfTheMeshOrder) {
  using Use = InstanceBatches::Use;
  InstanceBatches b;
  b.addOpaque(3, Use::Seen, tagged(1));
  b.addOpaque(0, Use::Seen, tagged(2));
  b.addOpaque(7, Use::SeenAndCasts, tagged(3));
  b.addOpaque(5, Use::Seen, tagged(4));
  // The mesh 3 last, the mesh 7 first; 0 and 5 share a rank and keep their mesh order.
  b.finish([](int mesh, int) { return mesh == 3 ? 2 : mesh == 7 ? 0 : 1; });
  std::vector<int> meshes;
  for (const InstanceBatch& run : b.opaque()) meshes.push_back(run.mesh);
  EXPECT_EQ(meshes, (std::vector<int>{7, 0, 5, 3}));
  ASSERT_EQ(b.casters().size(), 1u);
  EXPECT_EQ(tags(b, b.casters()[0]), (std::vector<float>{3}));
}

}  // namespace
}  // namespace curbside::render
