/*
 * Drives a complete car through the engine on Bullet physics and checks its motion, fuel, resets,
 * input and camera. CarScene builds the ground and the car and lets it settle; a test then sets
 * the shared pedals, advances frames and reads the controller or the body. The pedals reach the
 * controller through a static override, which has to be put in place and taken away around each
 * scene. Fuel burn and input reading are also tested as plain functions, without a scene.
 */
#include "vehicle/vehicle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "cameras/follow_camera.h"
#include "engine/engine.h"
#include "engine/physics.h"
#include "engine/physics/bullet_physics.h"
#include "vehicle/vehicle_builder.h"
#include "vehicle/vehicle_drivetrain.h"
#include "vehicle/vehicle_input.h"

namespace curbside {
namespace {

constexpr float kStep = 0.02f;  // one frame of this length is exactly one physics step

// Keeps each reading instead of the latest alone, so a test can check how often the gauge was fed
// as well as the last value.
struct Gauge : FuelGauge {
  std::vector<float> readings;
  void onFuel(float amount) override { readings.push_back(amount); }
};

struct CarScene : ::testing::Test {
  // Declared before the engine, which is constructed from it: members are initialised in this
  // order and destroyed in reverse, so the store outlives the engine.
  std::unique_ptr<PrefBackend> store = makeMemoryPrefs();
  Engine engine{*store, makeBulletPhysics};
  DriverInput pedals;
  GameObject* car = nullptr;
  VehicleController* vc = nullptr;
  Rigidbody* rb = nullptr;

  // The controller keeps the pointer, so later changes to pedals take effect without another call.
  // TearDown has to clear it, because the static would otherwise point into a destroyed fixture.
  void SetUp() override { VehicleController::setOverrideInput(&pedals); }
  void TearDown() override { VehicleController::setOverrideInput(nullptr); }

  // The car, vc and rb pointers are null until this has run, so a test calls it before touching
  // them. One simulated second has already passed when it returns.
  void build(VehicleTuning tuning = {}) {
    engine.build([&] {
      GameObject& ground = engine.createObject("Ground");
      // The box is 1 high and centred at -0.5, which puts the road surface at y = 0.
      ground.localPosition = {0, -0.5f, 0};
      addBoxCollider(ground, {2000, 1, 2000});
      car = &engine.createObject("Car");
      car->localPosition = {0, 1.2f, 0};
      buildVehicle(*car, tuning, {1, 0, 0, 1});
    });
    vc = car->get<VehicleController>();
    rb = car->get<Rigidbody>();
    run(1);  // settle on the springs
  }
  void run(float seconds) {
    // Rounded, not truncated, because 0.02 has no exact float form: a quotient just under 30 for
    // run(0.6f) would otherwise lose a frame.
    for (int i = 0, n = static_cast<int>(std::lround(seconds / kStep)); i < n; ++i)
      engine.frame(kStep);
  }
};

// ---------------------------------------------------------------- driving

TEST_F(CarScene, StandsStillAndLevelOnItsWheels) {
  build();
  // Taken after build() has let the springs settle, so the drop from the starting height does not
  // count as movement.
  Vec3 at = car->position();
  run(3);
  EXPECT_LT(glm::length(car->position() - at), 0.01f);
  EXPECT_GT(car->up().y, 0.999f);
  EXPECT_LT(vc->speed(), 0.01f);
  // The body hangs on its springs, clear of the road.
  EXPECT_GT(at.y - kCarBodySize.y / 2, 0.15f);
}

TEST_F(CarScene, FullThrottleReachesASensibleSpeedStraightAndUpright) {
  build();
  pedals.throttle = 1;
  run(10);
  EXPECT_GT(vc->speed(), 15);
  EXPECT_LE(vc->speed(), vc->tuning.topSpeed + 0.5f);
  EXPECT_GT(vc->gear(), 2);  // the gearbox shifted on the way
  EXPECT_GT(car->up().y, 0.99f);
  EXPECT_LT(std::abs(car->position().x), 1);
  EXPECT_EQ(vc->direction(), 1);
}

TEST_F(CarScene, TuningMakesCarsDriveDifferently) {
  VehicleTuning slow;
  slow.enginePower = 0.5f;
  slow.topSpeed = 20;
  build(slow);
  pedals.throttle = 1;
  run(10);
  // Half a unit above the top speed of 20 is tolerated, and the lower bound of 12 shows that the
  // halved engine power still moves the car properly.
  EXPECT_LE(vc->speed(), 20.5f);
  EXPECT_GT(vc->speed(), 12);
}

TEST_F(CarScene, SteeringRightTurnsTowardsPlusX) {
  build();
  pedals.throttle = 0.5f;
  pedals.steer = 1;
  run(3);
  EXPECT_GT(car->position().x, 2);
  EXPECT_GT(car->forward().x, 0.3f);
  EXPECT_GT(car->up().y, 0.95f);
}

TEST_F(CarScene, ReverseEngagesOnlyWhenNearlyStopped) {
  build();
  // From rest a negative throttle selects reverse, and the first frame is enough for the
  // controller to allow it.
  pedals.throttle = -1;
  engine.frame(kStep);
  EXPECT_TRUE(vc->canReverseNow());
  run(2);
  EXPECT_EQ(vc->direction(), -1);
  EXPECT_LT(vc->forwardSpeed(), -2);

  // Forward again, then the same pedal brakes instead of reversing.
  pedals.throttle = 1;
  run(4);
  EXPECT_EQ(vc->direction(), 1);
  pedals.throttle = -1;
  engine.frame(kStep);
  EXPECT_FALSE(vc->canReverseNow());
  float before = vc->forwardSpeed();
  run(0.5f);
  // The half second must take more than 2 off the forward speed while the direction stays 1, which
  // tells braking apart from a change into reverse.
  EXPECT_LT(vc->forwardSpeed(), before - 2);
  EXPECT_EQ(vc->direction(), 1);
}

TEST_F(CarScene, DragThreeStopsARollingCarFarSoonerThanNone) {
  // Puts the car back at the start with the same heading and velocity, so the two runs can be
  // compared by their drag. Height is carried over from the current position, to keep the wheels
  // at their ride height.
  auto speedAfter = [&](float drag) {
    rb->drag = drag;
    car->setPositionAndRotation({0, car->position().y, 0}, Quat{1, 0, 0, 0});
    rb->setVelocity({0, 0, 15});
    run(2);
    return vc->speed();
  };
  build();
  float free = speedAfter(0);
  float braked = speedAfter(3);
  EXPECT_GT(free, 12);
  EXPECT_LT(braked, 0.5f);
}

enum class Hold { Kinematic, FreezeAll };

// Runs the same test body once for each way of holding the car.
struct HeldCar : CarScene, ::testing::WithParamInterface<Hold> {};

TEST_P(HeldCar, StaysPutUnderThrottleAndForce) {
  build();
  if (GetParam() == Hold::Kinematic)
    rb->setKinematic(true);
  else
    rb->setConstraints(FreezeAll);
  Vec3 at = car->position();
  Quat turn = car->rotation();
  pedals.throttle = 1;
  pedals.steer = 1;
  // Two seconds of frames, with the force added again before each one, on top of full throttle and
  // steering.
  for (int i = 0; i < 100; ++i) {
    rb->addForce({50000, 50000, 50000});
    engine.frame(kStep);
  }
  EXPECT_LT(glm::length(car->position() - at), 1e-3f);
  // The absolute value is needed because a quaternion and its negative describe the same rotation;
  // a dot product near 1 or -1 means the car has not turned.
  EXPECT_GT(std::abs(glm::dot(car->rotation(), turn)), 0.99999f);
}

INSTANTIATE_TEST_SUITE_P(Holds, HeldCar, ::testing::Values(Hold::Kinematic, Hold::FreezeAll));

struct Entered : Component {
  CURBSIDE_COMPONENT(Entered)
  int count = 0;
  void onTriggerEnter(GameObject&) override { ++count; }
};

TEST_F(CarScene, WheelsStandOnTheRoadThroughATriggerPad) {
  build();
  float ride = car->position().y;
  // A pad reaching above the wheels' contact but below their mounts, as a finish line.
  GameObject& pad = engine.createObject("Pad");
  // At 0.5 high and centred at 0.25, the pad fills y = 0 to 0.5. Wheels that took it for solid
  // ground would lift the car well beyond the 0.01 allowed below.
  pad.localPosition = {0, 0.25f, 0};
  addBoxCollider(pad, {10, 0.5f, 10}, true);
  auto& entered = pad.add<Entered>();
  run(1.5f);
  EXPECT_NEAR(car->position().y, ride, 0.01f);
  // The car stays inside the pad for all 75 frames, so the event has to come once on entry and not
  // once per frame.
  EXPECT_EQ(entered.count, 1);
}

// ---------------------------------------------------------------- fuel and engine

TEST_F(CarScene, IdlingBurnsRpmOverTenThousandTimesRateTimesStepAndFeedsTheGauge) {
  VehicleTuning t;
  t.consumptionRate = 3;
  build(t);
  Gauge gauge;
  vc->fuelGauge = &gauge;
  // Set after build(), whose settling second also runs the engine, so that the sum below starts
  // from exactly 50.
  vc->fuelAmount = 50;
  run(1);
  // The expected burn assumes idle speed, so a different rpm ends the test here instead of showing
  // up as a puzzling fuel figure.
  ASSERT_EQ(vc->engineRpm(), Drivetrain::kIdleRpm);
  ASSERT_EQ(gauge.readings.size(), 50u);
  // One second is 50 steps, each burning 800 / 10000 * 3 * 0.02 = 0.0048, so 0.24 is used and
  // 49.76 remains.
  EXPECT_NEAR(vc->fuelAmount, 50 - 50 * (800 / 10000.0f * 3 * kStep), 1e-3f);
  EXPECT_EQ(gauge.readings.back(), vc->fuelAmount);

  // Switched off: neither the tank nor the gauge moves.
  vc->fuelConsumption = false;
  float held = vc->fuelAmount;
  run(1);
  EXPECT_EQ(vc->fuelAmount, held);
  EXPECT_EQ(gauge.readings.size(), 50u);
  // The gauge is a local that dies when the test returns, before the fixture's engine and car, so
  // the controller must let go of it.
  vc->fuelGauge = nullptr;
}

TEST(FuelBurn, StaysWithinEmptyAndFull) {
  struct Case {
    // The first row burns 5000 / 10000 * 2 * 0.02 = 0.02 and leaves 49.98. The second would burn
    // 0.06 but holds only 0.001. In the third the cut to capacity follows the burn: cutting first
    // would leave 99.9984, outside the tolerance.
    float amount, capacity, rpm, rate, expected;
  } cases[] = {
      {50, 100, 5000, 2, 50 - 5000 / 10000.0f * 2 * kStep},
      {0.001f, 100, 6000, 5, 0},  // never below empty
      {120, 100, 800, 1, 100},    // an overfilled tank is cut to its capacity
      {30, 100, 0, 1, 30},        // an engine that is off burns nothing
  };
  for (const Case& c : cases)
    EXPECT_NEAR(burnFuel(c.amount, c.capacity, c.rpm, c.rate, kStep), c.expected, 1e-6f)
        << c.amount << " " << c.rpm;
}

TEST_F(CarScene, RunningDryStopsTheEngineAndTheThrottle) {
  build();
  // Changed on the live controller after build(). Even at 800 rpm this rate burns 2.4 a second, so
  // a tank of 2 is empty in under a second and the 4 second run is sure to reach the dry state.
  vc->tuning.tankCapacity = 2;
  vc->tuning.consumptionRate = 30;
  vc->fuelAmount = 2;
  pedals.throttle = 1;
  run(4);
  ASSERT_EQ(vc->fuelAmount, 0);
  EXPECT_FALSE(vc->engineRunning());
  EXPECT_EQ(vc->engineRpm(), 0);
  // Speed at the moment the tank is known to be empty; with the pedal still down, only a lost
  // drive lets it fall.
  float dry = vc->speed();
  run(2);
  EXPECT_LT(vc->speed(), dry);  // the pedal no longer drives
  EXPECT_EQ(vc->fuelAmount, 0);
}

TEST_F(CarScene, EngineStartsAtOnceOrAfterItsDelay) {
  build();
  vc->stopEngine();
  EXPECT_FALSE(vc->engineRunning());
  // The checks fall on both sides of the 1 second delay, at 0.5 and 1.1 seconds. The later start
  // without a delay must hold at once, before another frame runs.
  vc->startEngine(true, 1.0f);
  run(0.5f);
  EXPECT_FALSE(vc->engineRunning());
  run(0.6f);
  EXPECT_TRUE(vc->engineRunning());
  vc->stopEngine();
  vc->startEngine(false);
  EXPECT_TRUE(vc->engineRunning());
}

TEST_F(CarScene, AStoppedEngineDoesNotDrive) {
  build();
  vc->stopEngine();
  pedals.throttle = 1;
  run(2);
  EXPECT_LT(vc->speed(), 0.05f);
}

// ---------------------------------------------------------------- reset

TEST_F(CarScene, ResetToThePointFacesItsHeadingLevelAndStill) {
  build();
  GameObject& point = engine.createObject("Point");
  point.localPosition = {30, 0, 12};
  // Only the 90 degree heading may survive; the pitch of 20 and the roll of 10 must be dropped.
  // The height checked below is the point's 0 plus a lift of 2.
  point.localRotation = eulerDeg(20, 90, 10);
  rb->setVelocity({5, 3, 1});
  rb->setAngularVelocity({1, 1, 1});
  vc->resetCar(true, &point);
  EXPECT_EQ(car->position(), Vec3(30, 2, 12));
  Vec3 e = car->eulerAngles();
  EXPECT_NEAR(e.y, 90, 1e-3f);
  // Folds the angle into a range around zero, since a level car may read just under 360: 359.9999
  // becomes -0.0001 rather than failing.
  EXPECT_NEAR(std::fmod(e.x + 180, 360) - 180, 0, 1e-3f);
  EXPECT_NEAR(std::fmod(e.z + 180, 360) - 180, 0, 1e-3f);
  EXPECT_EQ(rb->velocity(), Vec3(0));
  EXPECT_EQ(rb->angularVelocity(), Vec3(0));
  engine.frame(kStep);  // the body went with the object
  EXPECT_NEAR(car->position().x, 30, 0.01f);
}

TEST_F(CarScene, ResetInPlaceLiftsTheCarAndKeepsItsHeading) {
  build();
  // The roll of 170 applies first and the heading of 135 after it, so the reset has to remove the
  // one and keep the other.
  car->setRotation(eulerDeg(0, 135, 0) * eulerDeg(0, 0, 170));  // lying on its roof
  Vec3 at = car->position();
  rb->setVelocity({2, 0, 2});
  vc->resetCar(false, nullptr);
  EXPECT_NEAR(glm::length(car->position() - (at + Vec3(0, 2, 0))), 0, 1e-4f);
  EXPECT_NEAR(car->eulerAngles().y, 135, 1e-3f);
  EXPECT_GT(car->up().y, 0.9999f);
  EXPECT_EQ(rb->velocity(), Vec3(0));
}

// ---------------------------------------------------------------- input schemes

TEST(ControlSchemes, EachReadsItsOwnInputAndKeysAlwaysCount) {
  struct Case {
    const char* name;
    ControlScheme scheme;
    InputState in;
    float throttle, steer, brake;
  };
  InputState keys;
  keys.keysHeld = {KeyUp, KeyRight, KeyBrake};
  InputState tilt;
  // The expected steer of -0.6 for this tilt of -0.4 fixes the gain at 1.5.
  tilt.tilt.x = -0.4f;
  InputState drag;
  drag.pointerHeld = true;
  // A drag of 75 is expected to steer 0.5, so 150 would be full lock.
  drag.pointerDelta = {75, 0};
  InputState stick;
  stick.stick = {0.5f, -1};
  InputState stickAndKey = stick;
  // The key pulls to -1 against the stick's 0.5. The stronger one wins outright; adding them would
  // give -0.5.
  stickAndKey.keysHeld = {KeyLeft};
  const Case cases[] = {
      {"buttons", ControlScheme::Buttons, keys, 1, 1, 1},
      {"buttons ignore the stick", ControlScheme::Buttons, stick, 0, 0, 0},
      {"gyro tilt steers", ControlScheme::Gyro, tilt, 0, -0.6f, 0},
      {"keys in gyro", ControlScheme::Gyro, keys, 1, 1, 1},
      {"wheel drag steers", ControlScheme::SteeringWheel, drag, 0, 0.5f, 0},
      {"keys in wheel", ControlScheme::SteeringWheel, keys, 1, 1, 1},
      {"joystick", ControlScheme::Joystick, stick, -1, 0.5f, 0},
      {"a full key beats half a stick", ControlScheme::Joystick, stickAndKey, -1, -1, 0},
  };
  for (const Case& c : cases) {
    // Fresh for each case, because the steering wheel keeps its turn here between calls and would
    // leak into the next row.
    SchemeState state;
    DriverInput got = readDriverInput(c.in, c.scheme, state, kStep);
    EXPECT_NEAR(got.throttle, c.throttle, 1e-5f) << c.name;
    EXPECT_NEAR(got.steer, c.steer, 1e-5f) << c.name;
    EXPECT_NEAR(got.brake, c.brake, 1e-5f) << c.name;
  }
}

TEST(ControlSchemes, AReleasedSteeringWheelSpringsBack) {
  SchemeState state;
  InputState drag;
  drag.pointerHeld = true;
  // Twice the drag needed for full lock, so the result also shows that steering stops at 1.
  drag.pointerDelta = {300, 0};
  EXPECT_EQ(readDriverInput(drag, ControlScheme::SteeringWheel, state, kStep).steer, 1);
  InputState released;
  float steer = 1;
  // The same state carries the turned wheel through 30 frames, or 0.6 seconds. The exact
  // comparison below needs the wheel to arrive at zero, not just approach it.
  for (int i = 0; i < 30; ++i)
    steer = readDriverInput(released, ControlScheme::SteeringWheel, state, kStep).steer;
  EXPECT_EQ(steer, 0);
}

TEST_F(CarScene, TheSchemeIsPackageWideAndTheOverrideWins) {
  build();
  VehicleController::setControlScheme(ControlScheme::Joystick);
  // The override hides the scheme's own input, so it is lifted for the stick to be read.
  VehicleController::setOverrideInput(nullptr);
  engine.input().stick = {0, 1};
  engine.frame(kStep);
  EXPECT_EQ(vc->lastInput().throttle, 1);
  pedals.throttle = -0.25f;
  // The stick is still fully forward here, so a reading of -0.25 can come only from the pedals.
  VehicleController::setOverrideInput(&pedals);
  engine.frame(kStep);
  EXPECT_EQ(vc->lastInput().throttle, -0.25f);
  EXPECT_EQ(VehicleController::controlScheme(), ControlScheme::Joystick);
  // The scheme is static and outlives this fixture; left on Joystick it would carry over into
  // later tests in the same process.
  VehicleController::setControlScheme(ControlScheme::Buttons);
}

// ---------------------------------------------------------------- wheels and camera

TEST_F(CarScene, VisualWheelsFollowSteeringAndSpin) {
  build();
  GameObject* fl = car->findChild("WheelFL");
  GameObject* rl = car->findChild("WheelRL");
  ASSERT_TRUE(fl && rl);
  Quat rest = rl->localRotation;
  pedals.throttle = 1;
  pedals.steer = 1;
  run(0.5f);
  // A front wheel turns about the car's up axis; a rear wheel only spins about its axle.
  Vec3 frontAxle = fl->localRotation.get() * kUp;  // a cylinder's axis is its own y
  Vec3 rearAxle = rl->localRotation.get() * kUp;
  EXPECT_GT(std::abs(frontAxle.z), 0.2f);
  EXPECT_NEAR(std::abs(rearAxle.x), 1, 1e-3f);
  EXPECT_LT(std::abs(glm::dot(rl->localRotation.get(), rest)), 0.999f);
}

TEST_F(CarScene, FollowCameraSitsBehindAndAboveItsTarget) {
  build();
  GameObject& cam = engine.createObject("Camera");
  auto& follow = cam.add<FollowCamera>();
  follow.target = car;
  pedals.throttle = 1;
  run(3);
  Vec3 toCar = car->position() - cam.position();
  // Projecting onto the car's heading measures how far the camera trails it, whichever way the car
  // has turned.
  EXPECT_GT(glm::dot(toCar, car->forward()), 3);  // behind
  EXPECT_GT(cam.position().y, car->position().y + 1);
  EXPECT_GT(glm::dot(cam.forward(), glm::normalize(toCar)), 0.95f);  // looking at it

  // The throttle is still down, so the car drives on and a disabled camera must let it go.
  follow.setEnabled(false);
  Vec3 parked = cam.position();
  run(1);
  EXPECT_EQ(cam.position(), parked);
}

}  // namespace
}  // namespace curbside
