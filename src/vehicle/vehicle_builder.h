// A standard car: the body, collider, controller, look and wheels every car template
// starts from. The game's templates call it and then add their own parts.
#pragma once

#include "base/math.h"
#include "vehicle/vehicle.h"

namespace curbside {

/// The car body's full size in metres (width, height, length).
inline constexpr Vec3 kCarBodySize{1.8f, 1.2f, 4.2f};

/// Builds a car on `root`: a Rigidbody of the tuning's mass, a box Collider of
/// kCarBodySize centred on the root (the centre of mass), a VehicleController with the
/// tuning and a full tank, a CarBody ShapeRenderer in `color`, and four wheel children
/// named as in kWheelNames, each with a Cylinder ShapeRenderer laid on its side.
void buildVehicle(GameObject& root, const VehicleTuning& tuning, Color color);

/// Only the look of a car (body and wheels), for models that do not drive (the showroom).
/// Returns how high above the ground the root stands when the wheels touch it.
float addCarLook(GameObject& root, Color color, float wheelRadius = 0.35f, float restLength = 0.4f);

}  // namespace curbside
