/*
 * Maps car objects to model file names, and the model's material names to lamps that follow the
 * driving. A caller gets the file from carModelFile(), which settles whose name counts before
 * carModelName() spells it. For the lamps, carLightOf() classifies a material once and
 * carLightOn() answers from the controller's last input and speed. Nothing is cached, so each
 * answer reflects the scene at the moment of the call.
 */
#include "render/car_models.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <string_view>

#include "engine/engine.h"
#include "menus/car_selection.h"
#include "vehicle/vehicle.h"

namespace curbside::render {

// Each character that is no letter or digit becomes its own underscore, so two spaces give two.
// The casts matter because the cctype functions are undefined for negative char values.
std::string carModelName(const std::string& carName) {
  std::string name = "car_";
  for (char c : carName)
    name += std::isalnum(static_cast<unsigned char>(c))
                ? static_cast<char>(std::tolower(static_cast<unsigned char>(c)))
                : '_';
  return name;
}

// Every special case falls through to the object's own name when its lookup fails, so a ghost
// without a player still gets a file name.
std::string carModelFile(const GameObject& car) {
  // A mission's ghost replays the player's drive in the player's car.
  if (car.tag == "Ghost")
    if (const GameObject* player = car.engine().findWithTag("Player"); player && player != &car)
      return carModelName(player->name);
  constexpr std::string_view kShowroomCar = "CarModel";
  const std::string_view name = car.name;
  size_t index = 0;
  if (name.size() > kShowroomCar.size() && name.substr(0, kShowroomCar.size()) == kShowroomCar) {
    const char* first = name.data() + kShowroomCar.size();
    const char* last = name.data() + name.size();
    // The digits must run to the end of the name: "CarModel2" picks myCars[2], while "CarModel2b"
    // stops at the b and keeps its own name.
    if (std::from_chars(first, last, index).ptr == last)
      if (const auto* garage = car.engine().findObjectOfType<CarSelection>())
        if (index < garage->myCars.size()) return carModelName(garage->myCars[index].CarName);
  }
  return carModelName(car.name);
}

const GameObject* carOfShutDoor(const GameObject& o) {
  const GameObject* hinge = o.parent();
  const GameObject* car = hinge ? hinge->parent() : nullptr;
  if (!car || hinge->name != "DoorLeft") return nullptr;
  // remainder() folds the angle to −180..180, so a hinge at 359.5° reads as −0.5° and counts as
  // shut.
  const float yaw = std::remainder(hinge->localEulerAngles().y, 360.0f);
  return std::abs(yaw) < 1 ? car : nullptr;
}

CarLight carLightOf(const std::string& material) {
  if (material == "brake_light") return CarLight::Brake;
  if (material == "reverse_light") return CarLight::Reverse;
  if (material == "headlight") return CarLight::Head;
  return CarLight::None;
}

bool carLightOn(const GameObject& car, CarLight light) {
  const auto* vc = car.get<VehicleController>();
  if (!vc || light == CarLight::None) return false;
  const DriverInput in = vc->lastInput();
  const float forward = vc->forwardSpeed();
  switch (light) {
    case CarLight::Brake:  // the brake, or the throttle held back while still rolling on
      // Speed separates the two lamps for a throttle held back: −0.5 at 3 m/s brakes, while −0.5
      // at 0.2 m/s reverses.
      return in.brake > 0.05f || (in.throttle < -0.05f && forward > 0.5f);
    case CarLight::Reverse:
      return in.throttle < -0.05f && forward < 0.5f;
    default:  // headlights wait for the levels' time of day
      return false;
  }
}

}  // namespace curbside::render
