/*
 * Applies a settings panel's choice of scheme to the running game, stores it if it is a kept one,
 * and fades the pictures to match. The driving scheme lives in VehicleController and the kept
 * index in the preferences, so the two can differ.
 */
#include "vehicle/control_choice.h"

#include <iterator>

#include "engine/ui/widgets.h"
#include "storage/pref_keys.h"
#include "vehicle/vehicle.h"

namespace curbside {

namespace {
constexpr int kButtons = 0, kWheel = 2;
// The panels' pictures, in the order they list them: the two kept schemes first.
constexpr ControlScheme kPictureSchemes[] = {ControlScheme::Buttons, ControlScheme::SteeringWheel,
                                             ControlScheme::Gyro, ControlScheme::Joystick};
}  // namespace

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
  // Choosing 1 (tilt) changes the driving scheme but leaves an earlier 0 or 2 in the store.
  if (kChoices[index].kept) prefs.SetInt(keys::kControl, index);
  return kChoices[index].kept;
}

ControlScheme keptControlScheme(const Prefs& prefs) {
  // A missing value, or a stored 1 or 3, falls back to the buttons.
  return prefs.GetInt(keys::kControl, kButtons) == kWheel ? ControlScheme::SteeringWheel
                                                          : ControlScheme::Buttons;
}

void markControlScheme(const std::vector<Ref<Image>>& pictures) {
  const ControlScheme driving = VehicleController::controlScheme();
  const Color chosen{1, 1, 1, 1}, other{1, 1, 1, 0.2f};
  // Pictures follow their own order: position 1 is the wheel, while choice index 1 is tilt.
  for (size_t i = 0; i < pictures.size() && i < std::size(kPictureSchemes); ++i)
    if (Image* img = pictures[i].get()) img->color = kPictureSchemes[i] == driving ? chosen : other;
}

int showKeptControlScheme(const Prefs& prefs, const std::vector<Ref<Image>>& pictures) {
  markControlScheme(pictures);
  // The stored number is returned as it stands, even one that keptControlScheme would treat as
  // buttons.
  return prefs.GetInt(keys::kControl, kButtons);
}

}  // namespace curbside
