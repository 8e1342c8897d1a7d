#include "vehicle/control_choice.h"

#include <iterator>

#include "engine/ui/widgets.h"
#include "storage/pref_keys.h"
#include "vehicle/vehicle.h"

namespace curbside {

bool chooseControlScheme(Prefs& prefs, int index) {
  struct Choice {
    ControlScheme scheme;
    bool kept;
  };
  constexpr Choice kChoices[] = {{ControlScheme::Buttons, true},
                                 {ControlScheme::Gyro, false},
                                 {ControlScheme::SteeringWheel, true},
                                 {ControlScheme::Joystick, false}};
  if (index < 0 || index >= static_cast<int>(std::size(kChoices))) return false;
  VehicleController::setControlScheme(kChoices[index].scheme);
  if (kChoices[index].kept) prefs.SetInt(keys::kControl, index);
  return kChoices[index].kept;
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
