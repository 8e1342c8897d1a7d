#include "vehicle/vehicle_builder.h"

#include "engine/engine.h"
#include "engine/physics.h"
#include "engine/ui/render_model.h"

namespace curbside {

namespace {
constexpr float kWheelWidth = 0.25f;
const Color kTyre{0.1f, 0.1f, 0.1f, 1};
}  // namespace

void buildVehicle(GameObject& root, const VehicleTuning& tuning, Color color) {
  auto& body = root.add<Rigidbody>();
  body.mass = tuning.mass;
  addBoxCollider(root, kCarBodySize);

  auto& controller = root.add<VehicleController>();
  controller.tuning = tuning;
  controller.fuelAmount = tuning.tankCapacity;

  addCarLook(root, color, controller.wheelRadius, controller.suspensionRestLength);
}

float addCarLook(GameObject& root, Color color, float wheelRadius, float restLength) {
  auto& look = root.add<ShapeRenderer>();
  look.kind = ShapeKind::CarBody;
  look.size = kCarBodySize;
  look.color = color;

  // Wheels sit where the suspension holds them at rest; the controller takes their x and z
  // as the wheel positions.
  Vec3 rest = kDefaultWheelMount - Vec3(0, restLength, 0);
  float d = wheelRadius * 2;
  for (int i = 0; i < 4; ++i) {
    bool front = i < 2, left = i % 2 == 0;
    GameObject& wheel = root.engine().createObject(kWheelNames[i], &root);
    wheel.localPosition = rest * Vec3(left ? -1 : 1, 1, front ? 1 : -1);
    // A cylinder stands along its y axis; a wheel's axle is the car's x axis.
    wheel.localRotation = angleAxisDeg(90, kForward);
    auto& tyre = wheel.add<ShapeRenderer>();
    tyre.kind = ShapeKind::Cylinder;
    tyre.size = {d, kWheelWidth, d};
    tyre.color = kTyre;
  }
  return -(rest.y - wheelRadius);
}

}  // namespace curbside
