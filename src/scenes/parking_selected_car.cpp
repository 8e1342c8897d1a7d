/*
 * Turns the saved car choice into the shown car on waking, then prompts the controller's vehicle
 * lookup.
 */
#include "scenes/parking_selected_car.h"

#include "engine/ui/refs.h"
#include "gameplay/game_controller.h"
#include "storage/pref_keys.h"

namespace curbside {

void ShowSelectedCar::awake() {
  const int chosen = listIndex(engine().prefs().GetInt(keys::kSelectedCar), Cars.size(), "Cars",
                               keys::kSelectedCar);
  for (size_t i = 0; i < Cars.size(); ++i) setActive(Cars[i], static_cast<int>(i) == chosen);
  // After the loop, so the lookup meets the final active states.
  if (auto* gc = engine().findObjectOfType<GameController>()) gc->findVehicleController();
}

}  // namespace curbside
