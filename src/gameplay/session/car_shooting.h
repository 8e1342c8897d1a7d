// CarShooting: on every drivable car. Keeps the car's weapon firing while the fire button
// is held; rate of fire and projectiles are the weapon's own business.
#pragma once

#include "engine/component.h"
#include "vehicle/weapon.h"

namespace curbside {

class CarShooting : public Component {
  CURBSIDE_COMPONENT(CarShooting)
 public:
  Ref<WeaponLauncher> weapon;  ///< the first launcher in the car's tree; may be absent
  bool isShooting = false;

  void awake() override;
  void update() override;
  void reflect(Reflector& r) override;

  void OnTriggerDwon() { isShooting = true; }
  void OnTriggerUp() { isShooting = false; }
};

}  // namespace curbside
