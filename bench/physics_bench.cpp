// One physics step of a busy scene: a car driving among 200 bodies on a road, with a few
// trigger zones, as a level at its fullest.
#include <benchmark/benchmark.h>

#include "engine/engine.h"
#include "engine/physics.h"
#include "engine/physics/bullet_physics.h"
#include "vehicle/vehicle_builder.h"

namespace curbside {
namespace {

// Builds the whole scene in one engine, runs a single frame, then times direct calls to the
// physics step instead of whole frames. The bodies are not reset between iterations, so each step
// carries on from where the last one left them.
void BM_PhysicsStepCarAnd200Bodies(benchmark::State& state) {
  auto store = makeMemoryPrefs();
  Engine engine(*store, makeBulletPhysics);
  DriverInput pedals{1, 0.2f, 0};
  VehicleController::setOverrideInput(&pedals);
  engine.build([&] {
    GameObject& road = engine.createObject("Road");
    road.localPosition = {0, -0.5f, 0};
    addBoxCollider(road, {200, 1, 400});
    GameObject& car = engine.createObject("Car");
    car.localPosition = {0, 1, -150};
    buildVehicle(car, {}, {1, 0, 0, 1});
    for (int i = 0; i < 200; ++i) {
      GameObject& crate = engine.createObject("Crate");
      // Twenty crates to a row, ten rows: crate 45 is column 5 of row 2, so x = 5 * 4 - 40 = -20
      // and z = 2 * 8 - 40 = -24.
      crate.localPosition = {static_cast<float>(i % 20) * 4 - 40, 0.5f,
                             static_cast<float>(i / 20) * 8 - 40};
      crate.add<Rigidbody>().mass = 50;
      addBoxCollider(crate, {1, 1, 1});
    }
    for (int i = 0; i < 10; ++i) {
      GameObject& zone = engine.createObject("Zone");
      // Zones stand every 30 units from z = -150, where the car starts, to 120.
      zone.localPosition = {0, 1, static_cast<float>(i) * 30 - 150};
      addBoxCollider(zone, {12, 3, 2}, true);
    }
  });
  engine.frame(0.02f);
  PhysicsSystem& physics = engine.physics();
  for (auto _ : state) physics.step(0.02f);
  // The override was given the address of a local, so it is cleared before that local goes away.
  VehicleController::setOverrideInput(nullptr);
}
BENCHMARK(BM_PhysicsStepCarAnd200Bodies)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace curbside
