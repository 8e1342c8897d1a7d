// Steps that hold no physics object come before most levels (the start-up, the menus):
// what joins after them plays as it would have from the first frame.
#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/physics_scene.h"

namespace curbside {
namespace {

constexpr float kStep = 0.02f;

struct Drop {
  Vec3 lower, upper;  // where the two crates are after the drop
  std::vector<std::string> heard;
};

// Two crates fall onto a floor and onto each other, after `emptySteps` steps of nothing.
// The gravity is set before any of it.
Drop dropAfter(int emptySteps, int steps) {
  auto store = makeMemoryPrefs();
  Engine engine{*store, makeBulletPhysics};
  PhysicsSystem& physics = engine.physics();
  physics.gravity = {0, -2, 0};
  for (int i = 0; i < emptySteps; ++i) physics.step(kStep);
  EXPECT_FALSE(physics.raycast({0, 10, 0}, {0, -1, 0})) << "nothing to hit yet";

  Drop drop;
  GameObject *lower = nullptr, *upper = nullptr;
  engine.build([&] {
    GameObject& floor = engine.createObject("Floor");
    floor.localPosition = {0, -0.5f, 0};
    addBoxCollider(floor, {20, 1, 20});
    floor.tag = "Road";
    auto crate = [&](const char* name, Vec3 at) -> GameObject& {
      GameObject& o = engine.createObject(name);
      o.localPosition = at;
      o.localRotation = glm::angleAxis(0.3f, glm::normalize(Vec3{1, 0, 1}));
      addBoxCollider(o, {1, 1, 1});
      o.add<Rigidbody>();
      o.tag = name;
      auto& ears = o.add<testing::Recorder>();
      ears.log = &drop.heard;
      return o;
    };
    lower = &crate("Lower", {0, 2, 0});
    upper = &crate("Upper", {0.3f, 4, 0.2f});
  });
  auto hit = physics.raycast({0, 10, 0}, {0, -1, 0});
  EXPECT_TRUE(hit && hit->object == upper) << "what joined is found at once";

  for (int i = 0; i < steps; ++i) physics.step(kStep);
  drop.lower = lower->position();
  drop.upper = upper->position();
  return drop;
}

TEST(LateWorld, ObjectsAfterEmptyStepsFallAsFromTheFirstStepUnderTheGravitySetBefore) {
  // 25 steps of fall from rest at 2 m/s²: 2·0.02²·25·26/2.
  const Drop early = dropAfter(0, 25);
  EXPECT_NEAR(2 - early.lower.y, 0.26f, 1e-3f);
  EXPECT_NEAR(4 - early.upper.y, 0.26f, 1e-3f);

  const Drop settled = dropAfter(0, 300);
  EXPECT_NEAR(settled.lower.y, 0.5f, 0.05f);
  EXPECT_GT(settled.upper.y, 1.2f) << "the upper crate lands on the lower one";
  for (int emptySteps : {1, 2, 3, 8}) {
    SCOPED_TRACE(emptySteps);
    const Drop late = dropAfter(emptySteps, 300);
    EXPECT_EQ(late.lower, settled.lower);  // to the bit
    EXPECT_EQ(late.upper, settled.upper);
    EXPECT_EQ(late.heard, settled.heard);
  }
}

}  // namespace
}  // namespace curbside
