// Static colliders and triggers rest in the world until their object moves; bodies with one
// collider collide as its bare shape. Whatever way code changes them, the world keeps up.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/physics/physics_scene.h"

namespace curbside {
namespace {

using testing::kFrame;
using testing::PhysicsScene;
using Lines = std::vector<std::string>;

// ---------------------------------------------------------------- moved by code

struct Change {
  // Names the gtest instance as well as the printed value, so it has to be unique in the suite and
  // made of letters and digits.
  const char* name;
  // Runs after a first ray has already found the post, so the change reaches a collider that has
  // come to rest in the world.
  std::function<void(GameObject& parent, GameObject& post)> act;
  std::optional<float> hitAt;  // where a ray from the origin along +z meets the post
};

// gtest finds this by argument-dependent lookup and prints the name in failure messages in place
// of the struct's raw bytes.
void PrintTo(const Change& c, std::ostream* os) { *os << c.name; }

// Gives each instance its own engine and world, so one way of moving the post cannot leak into the
// next.
struct MovedByCode : PhysicsScene, ::testing::WithParamInterface<Change> {};

// The post is a unit cube centred at z 10, so its near face stands at 9.5. The test lets it rest,
// applies one change, lets frames run and shoots the same ray again; a world that kept the old
// place would still answer 9.5.
TEST_P(MovedByCode, AStaticColliderIsFoundWhereItNowIs) {
  GameObject *parent = nullptr, *post = nullptr;
  engine.build([&] {
    parent = &engine.createObject("Parent");
    post = &engine.createObject("Post", parent);
    post->localPosition = {0, 0, 10};
    addBoxCollider(*post, {1, 1, 1});
  });
  // 0.1 s rounds to six frames, enough for the collider to enter the world before the change.
  run(0.1f);
  ASSERT_NEAR(engine.physics().raycast({0, 0, 0}, {0, 0, 1})->distance, 9.5f, 1e-3f);
  GetParam().act(*parent, *post);
  run(0.1f);
  auto hit = engine.physics().raycast({0, 0, 0}, {0, 0, 1});
  // Comparing presence first ends the test on a mismatch, so hitAt is dereferenced below only when
  // it holds a value.
  ASSERT_EQ(hit.has_value(), GetParam().hitAt.has_value());
  if (hit) {
    EXPECT_NEAR(hit->distance, *GetParam().hitAt, 1e-3f);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Ways, MovedByCode,
    ::testing::Values(Change{"Itself",
                             [](GameObject&, GameObject& post) {
                               // The parent sits at the origin, so world and local position agree:
                               // the near face is at 20 - 0.5 = 19.5.
                               post.setPosition({0, 0, 20});
                             },
                             19.5f},
                      Change{"ItsParent",
                             [](GameObject& parent, GameObject&) {
                               // Only the parent's transform is written; the post follows to -5 +
                               // 10 = 5, with its face at 4.5.
                               parent.localPosition = {0, 0, -5};
                             },
                             4.5f},
                      Change{"ItsParentTurned",
                             [](GameObject& parent, GameObject&) { parent.rotate(kUp, 90); },
                             std::nullopt},
                      Change{"ItsParentTurnedReadAndMovedAgain",
                             [](GameObject& parent, GameObject& post) {
                               // Two quarter turns carry the post from z 10 to z -10, and the
                               // parent's move adds 25: centre 15, face 14.5. The read in between
                               // may refresh cached transforms, and the second turn still has to
                               // count as a new change.
                               parent.rotate(kUp, 90);
                               (void)post.position();  // someone reads it between two moves
                               parent.rotate(kUp, 90);
                               parent.localPosition = {0, 0, 25};
                             },
                             14.5f},
                      Change{"ItsScale",
                             [](GameObject&, GameObject& post) {
                               // Scale stretches the box as well: depth 4, half of it 2, so the
                               // face comes forward to 10 - 2 = 8.
                               post.localScale = {1, 1, 4};
                             },
                             8.0f},
                      Change{"ItsParentsScale",
                             [](GameObject& parent, GameObject&) {
                               // A parent's scale acts on the child's offset and its size
                               // together: centre 20, depth 2, face at 19.
                               parent.localScale = {1, 1, 2};
                             },
                             19.0f},
                      Change{"WhileSwitchedOff",
                             [](GameObject&, GameObject& post) {
                               // The whole move happens while the collider is out of the world and
                               // no frame runs between these calls, so switching on must pick up
                               // the new position.
                               post.setActive(false);
                               post.setPosition({0, 0, 30});
                               post.setActive(true);
                             },
                             29.5f},
                      Change{"ItsSizeThroughItsObjectMoving",
                             [](GameObject&, GameObject& post) {
                               // Half of the new depth is 1.5, so the face is at 11 - 1.5 = 9.5.
                               // With the move taken over but the old size kept it would be 10.5.
                               post.get<Collider>()->size = {1, 1, 3};
                               post.setPosition({0, 0, 11});
                             },
                             9.5f}),
    [](const auto& info) { return std::string(info.param.name); });

// The crate itself is not touched after it has settled; losing its support must be enough to set
// it falling.
TEST_F(PhysicsScene, ABodyFallsWhenTheFloorUnderItIsMovedAway) {
  GameObject *floorHolder = nullptr, *crate = nullptr;
  engine.build([&] {
    floorHolder = &engine.createObject("FloorHolder");
    GameObject& floor = engine.createObject("Floor", floorHolder);
    // The floor is one unit thick, so its top lies at y 0 and a unit crate rests with its centre
    // at 0.5.
    floor.localPosition = {0, -0.5f, 0};
    addBoxCollider(floor, {10, 1, 10});
    crate = &box("Crate", {0, 0.5f, 0}, {1, 1, 1});
    body(*crate);
  });
  run(1);
  ASSERT_NEAR(crate->position().y, 0.5f, 0.05f);
  floorHolder->localPosition = {100, 0, 0};  // the floor goes with it, resting as it was
  run(1);
  EXPECT_LT(crate->position().y, -1);
}

// The car has a body but no collider; the sensor on its child counts as part of that moving body,
// which is why it can meet a static wall.
TEST_F(PhysicsScene, ATriggerRidingABodyMeetsStaticColliders) {
  GameObject* car = nullptr;
  engine.build([&] {
    record(box("Wall", {0, 0, 5}, {4, 4, 1}));
    car = &engine.createObject("Car");
    body(*car, false).setKinematic(true);
    GameObject& sensor = engine.createObject("Sensor", car);
    addBoxCollider(sensor, {1, 1, 1}, true);
    record(sensor);
  });
  for (int i = 0; i < 60; ++i) {
    // Sixty steps of 0.2 take the car 12 units. The wall spans z 4.5 to 5.5, so the sensor
    // overlaps it from about z 4 to z 6 and ends well clear, which leaves room for one enter and
    // one exit.
    car->localPosition += Vec3(0, 0, 0.2f);
    engine.frame(kFrame);
  }
  EXPECT_EQ(heardBy("Sensor"), (Lines{"enter:Wall", "exit:Wall"}));
  EXPECT_EQ(heardBy("Wall"), (Lines{"enter:Sensor", "exit:Sensor"}));
}

// ---------------------------------------------------------------- settings

/// Writes one bool field of a component, as the runner and scene data do.
struct BoolWriter : Reflector {
  const char* name;
  bool value;
  BoolWriter(const char* n, bool v) : name(n), value(v) {}
  void field(const char* n, bool& v) override {
    // Compares the text, not the pointers, and leaves fields of other names as they are.
    if (std::string_view(n) == name) v = value;
  }
};

TEST_F(PhysicsScene, ASettingWrittenThroughReflectionReachesARestingCollider) {
  GameObject *shelf = nullptr, *crate = nullptr;
  engine.build([&] {
    shelf = &box("Shelf", {0, -0.5f, 0}, {10, 1, 10});
    crate = &box("Crate", {0, 0.5f, 0}, {1, 1, 1});
    body(*crate);
  });
  run(1);
  ASSERT_NEAR(crate->position().y, 0.5f, 0.05f);
  // The write goes through the reference that reflect hands out, so no setter of the collider is
  // called by this test; the world still has to notice.
  BoolWriter toTrigger("isTrigger", true);
  shelf->get<Collider>()->reflect(toTrigger);
  run(1);
  EXPECT_LT(crate->position().y, -1);  // a trigger holds nothing up
}

// ---------------------------------------------------------------- bodies

TEST_F(PhysicsScene, ABodyCollidesAsItsCollidersAsTheyComeAndGo) {
  GameObject* crate = nullptr;
  engine.build([&] {
    box("Ground", {0, -0.5f, 0}, {20, 1, 20});
    crate = &box("Crate", {0, 0.5f, 0}, {1, 1, 1});
    body(*crate);
  });
  // The ray's height tells the shapes apart: at y 0.2 it passes over the ground, whose top is at
  // 0, and meets whatever reaches almost down to it.
  auto lowRayHits = [&] {  // along +z, just above the ground
    auto hit = engine.physics().raycast({0, 0.2f, -10}, {0, 0, 1});
    return hit ? hit->object->name : std::string("nothing");
  };
  run(1);
  ASSERT_NEAR(crate->position().y, 0.5f, 0.05f);

  // The half height goes from 0.5 to 1, so the box starts out half a unit deep in the ground and
  // has to be pushed up to a centre of 1.
  crate->get<Collider>()->size = {2, 2, 2};  // its lone collider grows
  run(1.5f);
  EXPECT_NEAR(crate->position().y, 1, 0.05f);

  GameObject& foot = engine.createObject("Foot", crate);  // a second one, under it
  // The foot's underside is 1 + 0.5 = 1.5 below the crate's centre, so the crate now stands at 1.5
  // and its own box begins at y 0.5, above the ray.
  foot.localPosition = {0, -1, 0};
  addBoxCollider(foot, {1, 1, 1});
  run(1.5f);
  EXPECT_NEAR(crate->position().y, 1.5f, 0.05f);
  EXPECT_EQ(lowRayHits(), "Foot");

  // Back to a single collider: the crate drops to 1 and its box reaches the ground again, where
  // the low ray meets it.
  engine.destroy(foot);
  run(1.5f);
  EXPECT_NEAR(crate->position().y, 1, 0.05f);
  EXPECT_EQ(lowRayHits(), "Crate");

  // The body stays enabled and keeps falling, but without a shape it neither lands nor shows up in
  // ray casts.
  crate->get<Collider>()->setEnabled(false);  // none left: nothing holds it up
  run(1);
  EXPECT_LT(crate->position().y, -1);
  EXPECT_EQ(lowRayHits(), "nothing");
}

}  // namespace
}  // namespace curbside
