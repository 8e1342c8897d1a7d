/*
 * Fires a gun through its launcher in a physics scene and checks the shots counted, the
 * projectiles in flight and the effect on a target. WeaponScene builds a car with one gun, and a
 * test can add objects to the same build through a callback. Tests then fire, advance frames at 60
 * a second and look at the result.
 */
#include "vehicle/weapon.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/engine.h"
#include "engine/physics.h"
#include "engine/physics/bullet_physics.h"

namespace curbside {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct WeaponScene : ::testing::Test {
  std::unique_ptr<PrefBackend> store = makeMemoryPrefs();
  Engine engine{*store, makeBulletPhysics};
  GameObject* car = nullptr;
  Gun* gun = nullptr;
  WeaponLauncher* launcher = nullptr;

  /// A car at the origin facing +z with one gun on its roof.
  void build(const std::function<void()>& more = {}) {
    engine.build([&] {
      car = &engine.createObject("Car");
      // This scene has no ground, so without gravity the car and its gun stay where they were
      // built.
      car->add<Rigidbody>().useGravity = false;
      addBoxCollider(*car, {1.8f, 1.2f, 4.2f});
      GameObject& g = engine.createObject("Gun", car);
      g.localPosition = {0, 1, 0};
      gun = &g.add<Gun>();
      launcher = &car->add<WeaponLauncher>();
      launcher->weapons.push_back(gun);
      if (more) more();
    });
  }
  void run(float seconds) {
    for (int i = 0, n = static_cast<int>(std::lround(seconds / kFrame)); i < n; ++i)
      engine.frame(kFrame);
  }
  int projectiles() const {
    int n = 0;
    engine.forEachActive([&](GameObject& o) {
      n += o.get<Projectile>() != nullptr;
      return true;
    });
    return n;
  }
};

TEST_F(WeaponScene, FiresOnlyAValidPresentCurrentWeapon) {
  struct Case {
    const char* name;
    std::function<void(WeaponScene&)> arrange;
    int shots;
  } cases[] = {
      {"index 0", [](WeaponScene&) {}, 1},
      {"index -1", [](WeaponScene& s) { s.launcher->currentWeapon = -1; }, 0},
      {"index past the end", [](WeaponScene& s) { s.launcher->currentWeapon = 1; }, 0},
      {"empty entry",
       [](WeaponScene& s) { s.launcher->weapons.insert(s.launcher->weapons.begin(), Ref<Gun>()); },
       0},
      {"gun hidden", [](WeaponScene& s) { s.gun->gameObject().setActive(false); }, 0},
  };
  for (const Case& c : cases) {
    build();
    c.arrange(*this);
    launcher->fireCurrentWeapon();
    EXPECT_EQ(gun->shotsFired(), c.shots) << c.name;
    // The gun is a child of the car and goes with it. A frame runs before the next build()
    // replaces the pointers, so each case starts with a single car.
    engine.destroy(*car);
    engine.frame(kFrame);
  }
}

TEST_F(WeaponScene, HoldingTheTriggerFiresAtTheRateOfFire) {
  build();
  gun->rateOfFire = 8;
  for (int i = 0; i < 60; ++i) {
    launcher->fireCurrentWeapon();
    launcher->fireCurrentWeapon();  // twice in a frame is still one shot
    engine.frame(kFrame);
  }
  // At 8 shots a second the gap is 7.5 frames, which frames cannot hit exactly, so one shot either
  // way is allowed over the 60 frames.
  EXPECT_GE(gun->shotsFired(), 7);
  EXPECT_LE(gun->shotsFired(), 9);
  engine.setTimeScale(0);  // paused: no new shots, and shots in flight hang still
  int before = gun->shotsFired();
  for (int i = 0; i < 30; ++i) {
    launcher->fireCurrentWeapon();
    engine.frame(kFrame);
  }
  EXPECT_EQ(gun->shotsFired(), before);
}

TEST_F(WeaponScene, ProjectilesVanishAfterTheirRange) {
  build();
  // Range over speed is 20 / 60, a third of a second or 20 frames. The counts below are taken
  // after 1, 19 and 25 frames, on either side of that limit.
  gun->range = 20;
  gun->projectileSpeed = 60;
  launcher->fireCurrentWeapon();
  engine.frame(kFrame);
  EXPECT_EQ(projectiles(), 1);
  run(0.3f);  // 18 m: still flying, clear of its own car
  EXPECT_EQ(projectiles(), 1);
  run(0.1f);
  EXPECT_EQ(projectiles(), 0);
}

enum class Target { TrafficBody, TrafficWithoutBody, OtherBody };

struct Shooting : WeaponScene, ::testing::WithParamInterface<Target> {};

TEST_P(Shooting, KnocksTrafficAwayAndStopsAtWhateverItHits) {
  GameObject* target = nullptr;
  // Runs inside the engine's build together with the car, so the target is in place before the
  // first frame.
  build([&] {
    target = &engine.createObject("Target");
    target->localPosition = {0, 1, 15};
    target->tag = GetParam() == Target::OtherBody ? "Untagged" : kTrafficTag;
    if (GetParam() != Target::TrafficWithoutBody) target->add<Rigidbody>().useGravity = false;
    // The collider on a child: the tag is found on the traffic car's root.
    GameObject& hull = engine.createObject("Hull", target);
    addBoxCollider(hull, {2, 2, 4});
  });
  launcher->fireCurrentWeapon();
  run(0.5f);
  EXPECT_EQ(projectiles(), 0);  // it stopped at the target, well short of its range
  // Traffic with a body gains velocity and traffic without one is moved directly, from z = 15 to
  // beyond 16. An untagged body must stay untouched, so its values are compared exactly.
  switch (GetParam()) {
    case Target::TrafficBody:
      EXPECT_GT(target->get<Rigidbody>()->velocity().z, 5);
      break;
    case Target::TrafficWithoutBody:
      EXPECT_GT(target->position().z, 16);
      break;
    case Target::OtherBody:
      EXPECT_EQ(target->get<Rigidbody>()->velocity(), Vec3(0));
      EXPECT_EQ(target->position().z, 15);
      break;
  }
}

INSTANTIATE_TEST_SUITE_P(Targets, Shooting,
                         ::testing::Values(Target::TrafficBody, Target::TrafficWithoutBody,
                                           Target::OtherBody));

}  // namespace
}  // namespace curbside
