// How the level models move and fit: a walker's limbs from the distance walked, a wheel's
// roll, a gate's posts at the gate's width, pads laid on the floor of their zone.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "render/figure.h"
#include "render/gltf_model.h"
#include "render/prop_models.h"
#include "scenes/content.h"

namespace curbside::render {
namespace {

Vec3 apply(const glm::mat4& m, Vec3 p) { return Vec3(m * glm::vec4(p, 1)); }

TEST(FigurePoseTest, LegsAndArmsSwingOppositeAndRepeatEveryStride) {
  const FigurePose mid = figurePose(kStride / 4, 1.4f, 0);  // a quarter stride: widest
  EXPECT_GT(mid.leg, 0.3f);
  EXPECT_LT(mid.arm, 0) << "an arm swings against the leg of its side";
  // Left and right legs mirror each other: the feet are apart, not together.
  const Vec3 foot{0, -0.9f, 0};
  const float left = apply(figureMotion(Joint::LegL, mid), foot).z;
  const float right = apply(figureMotion(Joint::LegR, mid), foot).z;
  EXPECT_LT(left * right, 0);
  EXPECT_NEAR(left, -right, 1e-5f);
  // The pose depends on where in the stride the walker is, not on how far it has come.
  const FigurePose later = figurePose(kStride * 7 + kStride / 4, 1.4f, 99);
  EXPECT_NEAR(later.leg, mid.leg, 1e-4f);
  EXPECT_NEAR(later.arm, mid.arm, 1e-4f);
  EXPECT_NEAR(figurePose(kStride / 2, 1.4f, 0).leg, 0, 1e-5f) << "legs pass each other";
}

TEST(FigurePoseTest, TheSwingGrowsWithSpeedUpToARunAndStandersOnlySway) {
  const struct {
    float speed;
    float least, most;
  } cases[] = {
      {0.7f, 0.15f, 0.3f},   // strolling
      {1.4f, 0.4f, 0.5f},    // walking
      {6.0f, 0.79f, 0.81f},  // running: no wider than a run's
      {-1.4f, 0.4f, 0.5f},   // a route's speed read back as negative walks the same
  };
  for (auto c : cases) {
    const float swing = figurePose(kStride / 4, c.speed, 0).leg;
    EXPECT_GE(swing, c.least) << c.speed;
    EXPECT_LE(swing, c.most) << c.speed;
  }
  for (double t : {0.0, 1.0, 2.5}) {
    const FigurePose still = figurePose(3.3f, 0, t);
    EXPECT_EQ(still.leg, 0) << "a stander's feet stay planted";
    EXPECT_LT(std::abs(still.arm), 0.1f);
  }
  EXPECT_NE(figurePose(0, 0, 1).head, figurePose(0, 0, 3).head) << "idling moves";
}

TEST(FigurePoseTest, JointsAreFoundByTheirNodeNames) {
  const std::pair<const char*, Joint> cases[] = {
      {"leg_l", Joint::LegL},    {"arm_r", Joint::ArmR},    {"head", Joint::Head},
      {"post_l", Joint::PostL},  {"banner", Joint::Banner}, {"torso", Joint::None},
      {"wheel_fl", Joint::None}, {"", Joint::None},         {"Leg_L", Joint::None}};
  for (auto [name, joint] : cases) EXPECT_EQ(jointOf(name), joint) << name;
}

TEST(WheelRollTest, AWheelTurnsOnceEveryCircumferenceWithItsTopGoingForward) {
  const float r = 0.35f, round = 2 * 3.14159265f * r;
  const Vec3 top{0, r, 0};
  const Vec3 quarter = apply(wheelRoll(round / 4, r), top);
  EXPECT_NEAR(quarter.z, r, 1e-4f);
  EXPECT_NEAR(quarter.y, 0, 1e-4f);
  for (float d : {round, round * 1000})  // far along a route it still turns exactly
    EXPECT_NEAR(apply(wheelRoll(d, r), top).y, r, 1e-3f) << d;
  EXPECT_EQ(wheelRoll(5, 0), glm::mat4(1.0f)) << "no radius, no turning";
}

// The real gate files: each post stands at ±width/2 once fitted, and the banner spans it.
TEST(GateFitTest, PostsStandAtTheGatesEdgesAndTheBannerReachesThem) {
  for (const char* file : {"checkpoint_gate", "finish_gate"}) {
    std::string error;
    const auto gate = loadModel(contentDir() + "/models/" + file + ".glb", error);
    ASSERT_TRUE(gate) << error;
    for (float width : {9.5f, 12.0f, 25.5f}) {
      float posts[2] = {0, 0}, bannerLeft = 0, bannerRight = 0;
      for (const ModelPart& p : gate->parts) {
        const Joint j = jointOf(p.node);
        const glm::mat4 m = modelMirror() * p.nodeFrame * gateMotion(j, width) *
                            glm::inverse(p.nodeFrame) * p.pivot;
        if (j == Joint::PostL || j == Joint::PostR)
          posts[j == Joint::PostR] = apply(m, {0, 0, 0}).x;
        if (j == Joint::Banner)
          for (const Vertex& v : p.mesh) {
            const float x = apply(m, v.position).x;
            bannerLeft = std::min(bannerLeft, x);
            bannerRight = std::max(bannerRight, x);
          }
      }
      // The file's left (+x) is the game's left (−x) after the mirror.
      EXPECT_NEAR(posts[0], -width / 2, 1e-3f) << file << " " << width;
      EXPECT_NEAR(posts[1], width / 2, 1e-3f) << file << " " << width;
      EXPECT_NEAR(bannerRight - bannerLeft, width, 0.3f) << file << " " << width;
    }
  }
}

TEST(PropFitTest, EachKindOfThingFitsItsBox) {
  const Vec3 zone{11.5f, 4, 1};
  const Vec3 origin = apply(propFit(*propModelFor("CheckPoint1"), zone), {0, 0, 0});
  EXPECT_NEAR(origin.y, -2, 1e-5f) << "a gate stands on the zone's floor";
  const glm::mat4 pad = propFit(*propModelFor("BoostZone2"), zone);
  EXPECT_NEAR(apply(pad, {6, 0, 0}).x, 11.5f / 2, 1e-4f) << "a pad spans the zone's width";
  EXPECT_NEAR(apply(pad, {0, 0, 1.5f}).z, 1.5f, 1e-4f) << "and keeps its own depth";
  EXPECT_GT(apply(pad, {0, 0, 0}).y, -2) << "just above the road";
  const Vec3 corner = apply(propFit(*propModelFor("Spinner1"), {12, 1, 1}), {2, 0.5f, 0.5f});
  EXPECT_NEAR(corner.x, 6, 1e-4f) << "a barrier stretches to its spinner";
  EXPECT_EQ(propFit(*propModelFor("Coin1"), {3, 3, 3}), glm::mat4(1.0f)) << "coins keep size";
}

}  // namespace
}  // namespace curbside::render
