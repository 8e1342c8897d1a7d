/*
 * Checks that a car keeps firing its launcher from trigger press to release, and that it finds a
 * launcher even on a switched-off child. Each test builds a small scene by hand and steps it at 60
 * frames a second, with in-memory preferences and Bullet physics.
 */
#include "gameplay/session/car_shooting.h"

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/physics/bullet_physics.h"

namespace curbside {
namespace {

class CarShootingTest : public ::testing::Test {
 protected:
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.frame(1.0f / 60);
  }
  std::unique_ptr<PrefBackend> store = makeMemoryPrefs();
  // Built from *store, so it has to stay declared after it: members are constructed in order and
  // destroyed in reverse.
  Engine engine{*store, makeBulletPhysics};
};

TEST_F(CarShootingTest, FiresEveryFrameWhileHeldAndStopsOnRelease) {
  GameObject& car = engine.createObject("Car");
  GameObject& gunObject = engine.createObject("Gun", &car);
  Gun& gun = gunObject.add<Gun>();
  gun.rateOfFire = 1000;  // never the limit: one shot per request
  car.add<WeaponLauncher>().weapons.push_back(gun);
  auto& shooting = car.add<CarShooting>();
  frames(1);
  ASSERT_EQ(shooting.weapon.get(), car.get<WeaponLauncher>());
  shooting.OnTriggerDwon();
  frames(5);
  EXPECT_EQ(gun.shotsFired(), 5);
  shooting.OnTriggerUp();
  frames(3);
  EXPECT_EQ(gun.shotsFired(), 5);
}

TEST_F(CarShootingTest, FindsALauncherOnAHiddenPartAndNeverFiresWithoutOne) {
  engine.build([&] {
    GameObject& car = engine.createObject("Car");
    GameObject& part = engine.createObject("Turret", &car);
    part.add<WeaponLauncher>();
    part.setActive(false);
    car.add<CarShooting>();
    // The trigger counts as held from the start, so the frames below run the firing path with no
    // weapon.
    engine.createObject("Bare").add<CarShooting>().isShooting = true;
  });
  frames(2);
  EXPECT_TRUE(engine.find("Car")->get<CarShooting>()->weapon);
  EXPECT_FALSE(engine.find("Bare")->get<CarShooting>()->weapon);
}

}  // namespace
}  // namespace curbside
