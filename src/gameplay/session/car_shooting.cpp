#include "gameplay/session/car_shooting.h"

namespace curbside {

void CarShooting::awake() {
  // The gun object starts hidden, so look through inactive parts of the car too.
  weapon = getComponentInChildren<WeaponLauncher>(true);
}

void CarShooting::update() {
  if (WeaponLauncher* w = weapon.get(); w && isShooting) w->fireCurrentWeapon();
}

void CarShooting::reflect(Reflector& r) {
  r.field("weapon", weapon);
  r.field("isShooting", isShooting);
  r.op("OnTriggerDwon", this, &CarShooting::OnTriggerDwon);
  r.op("OnTriggerUp", this, &CarShooting::OnTriggerUp);
}

}  // namespace curbside
