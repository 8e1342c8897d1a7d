/*
 * Runs the physics world through engine frames and checks what objects hear, where bodies end up
 * and what rays find. A typical test builds its objects inside engine.build, attaches recorders,
 * steps some frames and compares heardBy with the exact lines expected, so a repeated or stray
 * contact fails as surely as a missing one. The recorders write to a log owned by the fixture,
 * which keeps the lines of objects that have since been destroyed. Two suites run one scenario for
 * several ways of moving a body or of ending a contact.
 */
#include "engine/physics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/physics/physics_scene.h"

namespace curbside {
namespace {

using testing::kFrame;
using testing::PhysicsScene;
using testing::Recorder;

// ---------------------------------------------------------------- triggers

using Lines = std::vector<std::string>;

// Velocity leaves the motion to the physics step; KinematicByCode has the test write the transform
// before each frame.
enum class Mover { Velocity, KinematicByCode };

struct TriggerCrossing : PhysicsScene, ::testing::WithParamInterface<Mover> {};

// The zone reaches to z 2 on both sides and the car half a unit from its centre, so they overlap
// while the car is between z -2.5 and 2.5. Two seconds at 10 units per second carry it from -10 to
// about 10, through both edges.
TEST_P(TriggerCrossing, EnterAndExitReachBothSidesOnce) {
  GameObject* car = nullptr;
  engine.build([&] {
    record(box("Zone", {0, 0, 0}, {4, 4, 4}, true));
    car = &box("Car", {0, 0, -10}, {1, 1, 1});
    // Without gravity the car keeps its height; otherwise it would drop past the zone, since there
    // is no ground here.
    Rigidbody& rb = body(*car, false);
    if (GetParam() == Mover::Velocity)
      rb.setVelocity({0, 0, 10});
    else
      rb.setKinematic(true);
    record(*car);
  });
  for (int i = 0; i < 120; ++i) {
    // 10 * kFrame per frame is the same 10 units per second as the other mover, so both cross at
    // the same pace.
    if (GetParam() == Mover::KinematicByCode) car->localPosition += Vec3(0, 0, 10 * kFrame);
    engine.frame(kFrame);
  }
  ASSERT_GT(car->position().z, 5);  // it went all the way through
  EXPECT_EQ(heardBy("Zone"), (Lines{"enter:Car", "exit:Car"}));
  EXPECT_EQ(heardBy("Car"), (Lines{"enter:Zone", "exit:Zone"}));
}

INSTANTIATE_TEST_SUITE_P(Movers, TriggerCrossing,
                         ::testing::Values(Mover::Velocity, Mover::KinematicByCode));

// Everything here overlaps from the first frame: a second zone, a static wall and a kinematic
// trigger all lie in the recorded zone. Nothing may be logged, even though one of them has a
// moving body.
TEST_F(PhysicsScene, TriggersMeetNeitherTriggersNorStaticColliders) {
  engine.build([&] {
    record(box("Zone", {0, 0, 0}, {4, 4, 4}, true));
    box("OtherZone", {1, 0, 0}, {4, 4, 4}, true);
    box("Wall", {0, 0, 1}, {1, 1, 1});
    GameObject& moving = box("MovingZone", {0, 0, 0}, {1, 1, 1}, true);
    body(moving, false).setKinematic(true);
  });
  run(0.2f);
  EXPECT_EQ(heardBy("Zone"), Lines{});
}

struct StopTouching {
  const char* name;
  // Called while the two overlap, and ends the contact by other means than moving them apart.
  std::function<void(GameObject& car, GameObject& zone)> act;
};

void PrintTo(const StopTouching& s, std::ostream* os) { *os << s.name; }

struct GoneCollider : PhysicsScene, ::testing::WithParamInterface<StopTouching> {};

// An exit is reported when things move apart, not when one side is switched off or destroyed. Code
// that counts enters against exits cannot rely on an exit in those cases.
TEST_P(GoneCollider, LeavesWithoutAnExit) {
  GameObject *car = nullptr, *zone = nullptr;
  engine.build([&] {
    zone = &box("Zone", {0, 0, 0}, {4, 4, 4}, true);
    record(*zone);
    car = &box("Car", {0, 0, 0}, {1, 1, 1});
    // No gravity, so the car stays inside the zone and the change alone ends the contact.
    body(*car, false);
    record(*car);
  });
  run(0.1f);
  ASSERT_EQ(heardBy("Zone"), Lines{"enter:Car"});
  GetParam().act(*car, *zone);
  // Thirty more frames give a late exit, or a second enter, time to show up in the log.
  run(0.5f);
  EXPECT_EQ(heardBy("Zone"), Lines{"enter:Car"});
  EXPECT_EQ(heardBy("Car"), Lines{"enter:Zone"});
}

// Both sides are covered, from a single component to the whole object. With CarBodyDisabled the
// car's collider stays enabled, yet the contact must still end silently.
INSTANTIATE_TEST_SUITE_P(
    Ways, GoneCollider,
    ::testing::Values(
        StopTouching{"CarColliderDisabled",
                     [](GameObject& car, GameObject&) { car.get<Collider>()->setEnabled(false); }},
        StopTouching{"CarBodyDisabled",
                     [](GameObject& car, GameObject&) { car.get<Rigidbody>()->setEnabled(false); }},
        StopTouching{"CarDeactivated", [](GameObject& car, GameObject&) { car.setActive(false); }},
        StopTouching{"CarDestroyed",
                     [](GameObject& car, GameObject&) { car.engine().destroy(car); }},
        StopTouching{
            "ZoneColliderDisabled",
            [](GameObject&, GameObject& zone) { zone.get<Collider>()->setEnabled(false); }},
        StopTouching{"ZoneDestroyed",
                     [](GameObject&, GameObject& zone) { zone.engine().destroy(zone); }}),
    [](const auto& info) { return std::string(info.param.name); });

// The car needs about 0.2 s to reach the coin and would be far beyond it after a second, so a coin
// that stayed on would have logged an exit too.
TEST_F(PhysicsScene, AHandlerMaySwitchOffWhatItTouches) {
  // A coin that deactivates itself when collected: the world changes after the step.
  GameObject* coin = nullptr;
  engine.build([&] {
    coin = &box("Coin", {0, 0, 0}, {1, 1, 1}, true);
    auto& r = coin->add<Recorder>();
    r.log = &log;
    // The pointer is captured by value because the handler runs long after the build lambda has
    // returned.
    r.onEnter = [coin](GameObject&) { coin->setActive(false); };
    GameObject& car = box("Car", {0, 0, -3}, {1, 1, 1});
    body(car, false).setVelocity({0, 0, 10});
    record(car);
  });
  run(1);
  EXPECT_FALSE(coin->activeSelf());
  // The car hears its enter although the coin's handler switches the coin off during the same
  // round of contacts.
  EXPECT_EQ(heardBy("Car"), Lines{"enter:Coin"});
  EXPECT_EQ(heardBy("Coin"), Lines{"enter:Car"});
}

TEST_F(PhysicsScene, AContactThatAsksForALoadIsTheLastOneItsSceneHears) {
  // Both sides ask for a load when told: whichever is told first, the other is not.
  engine.setSceneList({{"Next", [](Engine&) {}}});
  // The objects overlap from the start, so both enters fall due in the same step, which is what
  // makes the order of telling matter.
  engine.build([&] {
    GameObject& zone = box("Zone", {0, 0, 0}, {4, 4, 4}, true);
    GameObject& car = box("Car", {0, 0, 0}, {1, 1, 1});
    body(car, false);
    for (GameObject* o : {&zone, &car}) {
      auto& r = o->add<Recorder>();
      r.log = &log;
      r.onEnter = [this](GameObject&) { engine.loadScene("Next"); };
    }
  });
  run(0.1f);
  // A recorder logs before it calls onEnter, so the one line comes from the side that asked for
  // the load.
  EXPECT_EQ(log.size(), 1u);
  EXPECT_EQ(engine.activeSceneName(), "Next");
}

// ---------------------------------------------------------------- collisions

TEST_F(PhysicsScene, CollisionEnterTellsBothSidesTheOthersTag) {
  engine.build([&] {
    GameObject& ground = box("Ground", {0, -0.5f, 0}, {50, 1, 50});
    ground.tag = "Road";
    record(ground);
    // Starts with its underside 1.5 above the ground, so it really lands. Settling keeps it in
    // touch for many frames, yet a single hit is expected.
    GameObject& crate = box("Crate", {0, 2, 0}, {1, 1, 1});
    crate.tag = "Crate";
    body(crate);
    record(crate);
    // Kinematic against static is no collision, even sunk into the ground.
    GameObject& lift = box("Lift", {5, 0, 0}, {1, 1, 1});
    lift.tag = "Lift";
    body(lift).setKinematic(true);
    record(lift);
  });
  run(2);  // falls, lands, settles
  // Collision lines carry the other object's tag, unlike trigger lines, which carry its name.
  EXPECT_EQ(heardBy("Crate"), Lines{"hit:Road"});
  EXPECT_EQ(heardBy("Ground"), Lines{"hit:Crate"});
  EXPECT_EQ(heardBy("Lift"), Lines{});
}

// A ghost body stands on the static world but passes through bodies and triggers, and is
// seen by no one of them nor by ray casts.
TEST_F(PhysicsScene, AGhostMeetsOnlyTheStaticWorld) {
  GameObject* ghost = nullptr;
  engine.build([&] {
    box("Ground", {0, -0.5f, 0}, {50, 1, 50}).tag = "Road";
    // Reaches from y -1 to 3, so it holds the lift and the crate as well as the ghost's path.
    record(box("Zone", {0, 1, 0}, {4, 4, 4}, true));
    GameObject& crate = box("Crate", {0, 0.5f, 0}, {1, 1, 1});
    crate.tag = "Crate";
    body(crate);
    record(crate);
    GameObject& lift = box("Lift", {0, 2, 0}, {1, 1, 1});
    body(lift).setKinematic(true);
    record(lift);
    // Dropped from above the other shapes in the same column, so it must fall through each of them
    // to reach the ground.
    ghost = &box("Ghost", {0, 4, 0}, {1, 1, 1});
    ghost->tag = "Ghost";
    body(*ghost).ghost = true;
    record(*ghost);
  });
  run(2);  // falls through the lift, the zone and the crate onto the ground
  // The crate rests at this same height, so the ghost ends up inside it; had it landed on top it
  // would stand at 1.5.
  EXPECT_NEAR(ghost->position().y, 0.5f, 0.05f);
  EXPECT_EQ(heardBy("Ghost"), Lines{"hit:Road"});
  for (const char* other : {"Zone", "Crate", "Lift"}) {
    // Guards the loop below, which would pass without checking anything if the log were empty.
    EXPECT_FALSE(heardBy(other).empty()) << other << " heard nothing at all";
    for (const std::string& line : heardBy(other))
      EXPECT_EQ(line.find("Ghost"), std::string::npos) << other << " " << line;
  }
  // The ray runs straight down the column in which the ghost stands.
  for (const RaycastHit& hit : engine.physics().raycastAll({0, 10, 0}, {0, -1, 0}))
    EXPECT_NE(hit.object, ghost);
}

// ---------------------------------------------------------------- bodies

TEST_F(PhysicsScene, DragScalesVelocityEveryStep) {
  Rigidbody* rb = nullptr;
  engine.build([&] {
    GameObject& o = box("Puck", {0, 0, 0}, {1, 1, 1});
    rb = &body(o, false);
    rb->drag = 2;
    rb->setVelocity({10, 0, 0});
  });
  for (int i = 0; i < 10; ++i) engine.frame(0.02f);
  // Each step multiplies the velocity by 1 - 2 * 0.02 = 0.96, so ten steps leave about 6.65 of the
  // 10.
  EXPECT_NEAR(rb->velocity().x, 10 * std::pow(1 - 2 * 0.02f, 10), 1e-3f);
  // Unclamped, the factor would be 1 - 100 * 0.02 = -1 and the puck would fly backwards at full
  // speed.
  rb->drag = 100;  // more than one step's worth: it stops, never turns back
  engine.frame(0.02f);
  EXPECT_EQ(rb->velocity().x, 0);
}

TEST_F(PhysicsScene, MovingAnObjectByCodeMovesItsBodyAndKeepsItsVelocity) {
  GameObject *puck = nullptr, *carrier = nullptr;
  engine.build([&] {
    puck = &box("Puck", {0, 10, 0}, {1, 1, 1});
    body(*puck, false).setVelocity({1, 0, 0});
    carrier = &engine.createObject("Carrier");
    // A static collider on a child of an object that code moves.
    GameObject& post = engine.createObject("CarriedPost", carrier);
    addBoxCollider(post, {1, 1, 1});
  });
  engine.frame(0.02f);
  // A position written by code overrides the simulated one without resetting the motion.
  puck->setPosition({50, 10, 0});
  carrier->localPosition = {0, 0, 30};
  engine.frame(0.02f);
  // The step runs after the move is taken over: 50 plus one step of 1 * 0.02.
  EXPECT_NEAR(puck->position().x, 50.02f, 1e-3f);
  EXPECT_NEAR(puck->get<Rigidbody>()->velocity().x, 1, 1e-4f);
  // The carried post is now centred at z 30 with its face at 29.5, which is 4.5 from the ray's
  // start.
  auto hit = engine.physics().raycast({0, 0, 25}, {0, 0, 1});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object->name, "CarriedPost");
  EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);
}

TEST_F(PhysicsScene, MoreRestingBodiesThanTheContactPoolHoldsAllStayOnTheGround) {
  // The world's contact pools are small (a level keeps a handful of pairs): pairs past them
  // must still hold the bodies up.
  std::vector<GameObject*> crates;
  engine.build([&] {
    box("Ground", {0, -0.5f, 0}, {200, 1, 200});
    // Twenty rows of twenty, ten units apart from -95 to 95: the crates stay on the ground and
    // clear of one another, so there are 400 separate pairs with it.
    for (int i = 0; i < 400; ++i) {
      GameObject& crate =
          box("Crate", {-95.0f + (i % 20) * 10, 0.5f, -95.0f + (i / 20) * 10}, {1, 1, 1});
      body(crate);
      crates.push_back(&crate);
    }
  });
  run(1);
  for (GameObject* crate : crates) ASSERT_NEAR(crate->position().y, 0.5f, 0.05f);
}

TEST_F(PhysicsScene, AColliderOnAChildJoinsItsParentsBody) {
  GameObject* cart = nullptr;
  engine.build([&] {
    box("Ground", {0, -0.5f, 0}, {50, 1, 50});
    cart = &engine.createObject("Cart");
    cart->localPosition = {0, 3, 0};
    // The body's own object has no collider; its shape comes from the child alone.
    body(*cart);
    GameObject& hull = engine.createObject("Hull", cart);
    // The hull's underside is 1 + 0.5 = 1.5 below the cart, which gives the cart's resting height.
    hull.localPosition = {0, -1, 0};
    addBoxCollider(hull, {2, 1, 2});
  });
  run(2);
  // The child's box carries the cart: it rests on the ground, the cart a unit above it.
  EXPECT_NEAR(cart->position().y, 1.5f, 0.05f);
  // A hit names the object that holds the collider, not the one that holds the body.
  auto hit = engine.physics().raycast({0, 10, 0}, {0, -1, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object->name, "Hull");
}

// ---------------------------------------------------------------- rays

TEST_F(PhysicsScene, RayCastsFindTheNearestAndEveryColliderTriggersIncluded) {
  engine.build([&] {
    box("Far", {0, 0, 15}, {2, 2, 2});
    box("Near", {0, 0, 5}, {2, 2, 2});
    box("Zone", {0, 0, 10}, {2, 2, 2}, true);
    // Spans z 1 to 3, ahead of the others, so it would be the first hit if disabled colliders
    // counted.
    GameObject& off = box("Off", {0, 0, 2}, {2, 2, 2});
    off.get<Collider>()->setEnabled(false);
  });
  PhysicsSystem& physics = engine.physics();
  // The direction has length 2, yet the distance comes out in world units: the near face is at 5 -
  // 1 = 4. No frame has run since the build, so queries may not depend on one.
  auto first = physics.raycast({0, 0, 0}, {0, 0, 2});
  ASSERT_TRUE(first);
  EXPECT_EQ(first->object->name, "Near");
  EXPECT_NEAR(first->distance, 4, 1e-3f);
  EXPECT_NEAR(first->normal.z, -1, 1e-3f);

  std::vector<std::string> names;
  for (const RaycastHit& h : physics.raycastAll({0, 0, 0}, {0, 0, 1}))
    names.push_back(h.object->name);
  // Sorted by distance; the boxes were built in another order.
  EXPECT_EQ(names, (std::vector<std::string>{"Near", "Zone", "Far"}));

  // The limit ends 0.1 short of the face at 4.
  EXPECT_FALSE(physics.raycast({0, 0, 0}, {0, 0, 1}, 3.9f));
  EXPECT_FALSE(physics.raycast({0, 0, 0}, {0, 1, 0}));
}

}  // namespace
}  // namespace curbside
