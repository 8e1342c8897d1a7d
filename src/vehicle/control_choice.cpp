#include "vehicle/control_choice.h"

#include "engine/ui/widgets.h"
#include "storage/pref_keys.h"
#include "vehicle/vehicle.h"

namespace curbside {

bool chooseControlScheme(Prefs& prefs, int index) {
  switch (index) {
    case 0:
      VehicleController::setControlScheme(ControlScheme::Buttons);
      prefs.SetInt(keys::kControl, 0);
      return true;
    case 1:
      VehicleController::setControlScheme(ControlScheme::Gyro);
      return false;
    case 2:
      VehicleController::setControlScheme(ControlScheme::SteeringWheel);
      prefs.SetInt(keys::kControl, 2);
      return true;
    case 3:
      VehicleController::setControlScheme(ControlScheme::Joystick);
      return false;
    default:
      return false;
  }
}

int showKeptControlScheme(const Prefs& prefs, const std::vector<Ref<Image>>& pictures) {
  const int control = prefs.GetInt(keys::kControl, 0);
  if (control != 0 && control != 2) return control;
  const Color chosen{1, 1, 1, 1}, other{1, 1, 1, 0.2f};
  for (size_t i = 0; i < pictures.size() && i < 2; ++i)
    if (Image* img = pictures[i].get()) img->color = (i == 0) == (control == 0) ? chosen : other;
  return control;
}

}  // namespace curbside
