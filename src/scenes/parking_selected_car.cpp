#include "scenes/parking_selected_car.h"

#include "level/game_controller.h"
#include "level/pref_keys.h"
#include "level/refs.h"

namespace curbside {

void ShowSelectedCar::awake() {
  const int chosen = listIndex(engine().prefs().GetInt(keys::kSelectedCar), Cars.size(), "Cars",
                               keys::kSelectedCar);
  for (size_t i = 0; i < Cars.size(); ++i) setActive(Cars[i], static_cast<int>(i) == chosen);
  if (auto* gc = engine().findObjectOfType<GameController>()) gc->findVehicleController();
}

}  // namespace curbside
