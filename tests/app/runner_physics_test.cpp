// The runner's contact commands against a small track: notifications come from the physics
// step, on both sides.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/runner_fixture.h"
#include "engine/physics.h"
#include "vehicle/vehicle_builder.h"

namespace curbside::testing {
namespace {

using ::testing::HasSubstr;

/// Logs every contact its object is told of.
class Recorder : public Component {
  CURBSIDE_COMPONENT(Recorder)
 public:
  void onTriggerEnter(GameObject& o) override { say("entered", o); }
  void onTriggerExit(GameObject& o) override { say("left", o); }
  void onCollisionEnter(GameObject& o) override { say("hit", o); }

 private:
  void say(const char* what, GameObject& o) {
    logInfo(gameObject().name + " " + what + " " + o.name);
  }
};

GameObject& box(Engine& e, const char* name, Vec3 at, Vec3 size, bool trigger) {
  GameObject& o = e.createObject(name);
  o.localPosition = at;
  addBoxCollider(o, size, trigger);
  o.add<Recorder>();
  return o;
}

void buildTrack(Engine& e) {
  e.createObject("Ground").localPosition = {0, -0.5f, 0};
  addBoxCollider(*e.findPath("Ground"), {200, 1, 200});
  GameObject& car = box(e, "Car", {0, 0.5f, 0}, {2, 1, 4}, false);
  car.tag = "Player";
  car.add<Rigidbody>().mass = 1000;
  box(e, "Garage", {0, 1, 0}, {6, 3, 8}, true);  // the car starts inside it
  box(e, "Finish", {0, 1, 40}, {4, 2, 4}, true).tag = "LevelComplete";
  box(e, "Far", {0, 1, 90}, {4, 2, 4}, true).tag = "LevelComplete";
  box(e, "Wall", {30, 1, 0}, {2, 2, 2}, false);
  box(e, "Post", {-30, 1, 10}, {1, 2, 6}, false).setLocalEulerAngles({0, 30, 0});
}

GameOptions trackOptions() {
  GameOptions o = fixtureOptions();
  o.scenes = {{"Track", buildTrack}};
  return o;
}

TEST(RunnerContacts, EnterLeaveAndCollideThroughThePhysicsStep) {
  auto r = runFixture(
      "frames 3\n"
      "expect trace \"Car entered Garage\"\n"
      "leave Garage\n"  // never entered by command: put beyond its bounds
      "expect trace \"Garage left Car\"\n"
      "enter #LevelComplete\n"  // the nearer of the two
      "expect trace \"Car entered Finish\"\n"
      "expect trace \"Finish entered Car\"\n"
      "expect no-trace \"Far\"\n"
      "leave #LevelComplete\n"  // back where it stood before entering
      "expect trace \"Car left Finish\"\n"
      "collide Wall\n"
      "expect trace \"Car hit Wall\"\n"
      "expect trace \"Wall hit Car\"\n"
      "collide Post\n"  // turned: the car meets the face it is placed against
      "expect trace \"Car hit Post\"\n"
      "expect speed < 1\n"
      "expect speed > 5\n",  // line 17 fails
      trackOptions());
  EXPECT_EQ(r.status, 1) << r.trace;
  EXPECT_THAT(r.trace, HasSubstr("FAIL line 17: expected speed > 5 m/s, found 0."));
  EXPECT_EQ(r.trace.find("FAIL"), r.trace.rfind("FAIL")) << r.trace;
  // Garage entered once at the start; leaving the finish goes back outside it.
  EXPECT_EQ(r.trace.find("Car entered Garage"), r.trace.rfind("Car entered Garage"));
}

TEST(RunnerDriving, DriveInputIsHeldUntilChanged) {
  GameOptions o = fixtureOptions();
  o.scenes = {{"Road", [](Engine& e) {
                 e.createObject("Ground").localPosition = {0, -0.5f, 0};
                 addBoxCollider(*e.findPath("Ground"), {400, 1, 400});
                 GameObject& car = e.createObject("Car");
                 car.tag = "Player";
                 car.localPosition = {0, 1, 0};
                 buildVehicle(car, VehicleTuning{}, Color{});
               }}};
  auto r = runFixture(
      "call VehicleController.startEngine false 0.0\nwait 1\nexpect speed < 0.5\n"
      "drive 1 0\nwait 4\nexpect speed > 3\n"
      "drive 0 0 1\nwait 6\nexpect speed < 0.5\n",
      o);
  EXPECT_EQ(r.status, 0) << r.trace;
}

TEST(RunnerContacts, NeedThePlayersCarAndSaneInput) {
  const std::pair<const char*, GameOptions> cases[] = {
      {"enter Canvas/Panel\n", fixtureOptions()},  // a scene without a car
      {"enter #nothing\n", trackOptions()},
      {"drive 2 0\n", trackOptions()},
  };
  for (const auto& [script, options] : cases)
    EXPECT_THROW(runFixture(script, options), ScriptError) << script;
}

}  // namespace
}  // namespace curbside::testing
