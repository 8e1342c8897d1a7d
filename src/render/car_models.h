// How a car's model is chosen and animated: the file is named after the car
// ("Cinder GT" → car_cinder_gt), its wheels follow the car's wheel objects (spin, steering
// and suspension as the vehicle controller poses them), its lamps light with the driving.
#pragma once

#include <string>

#include "engine/object.h"

namespace curbside::render {

enum class CarLight { None, Brake, Reverse, Head };

/// The model file's name (without .glb) for a car object named `carName`.
std::string carModelName(const std::string& carName);
/// The model file for a car body object: its own name's; for a garage showroom's
/// "CarModel<i>" the name of the garage's car i; for a mission's ghost the player's car's.
std::string carModelFile(const GameObject& car);
/// The car whose shut door `o` is (the panel under a car's "DoorLeft" hinge while the hinge
/// stands closed), or null. A car's model has its doors, so such a box would stick out of it.
const GameObject* carOfShutDoor(const GameObject& o);
/// The light a material of that name is, if any.
CarLight carLightOf(const std::string& material);
/// Whether `light` is on for this car now (from its vehicle controller; a car without one
/// shows no lights).
bool carLightOn(const GameObject& car, CarLight light);

}  // namespace curbside::render
