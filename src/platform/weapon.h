// The weapon package: a launcher in the car's hierarchy holding weapons and a current
// index, and a gun component with a crosshair switch, a rate of fire and projectiles.
#pragma once

#include <vector>

#include "platform/component.h"

namespace curbside {

class Gun : public Component {
  CURBSIDE_COMPONENT(Gun)
 public:
  bool showCrosshair = false;
  float rateOfFire = 8;      ///< shots per second
  float range = 60;          ///< metres a projectile flies before it vanishes
  float projectileSpeed = 80;
  /// Shoots if the rate of fire allows it this frame.
  void fire();
  int shotsFired() const { return shots_; }
  void reflect(Reflector& r) override { r.field("showCrosshair", showCrosshair); }

 private:
  double lastShot_ = -1e9;
  int shots_ = 0;
};

class WeaponLauncher : public Component {
  CURBSIDE_COMPONENT(WeaponLauncher)
 public:
  std::vector<Ref<Gun>> weapons;
  int currentWeapon = 0;
  /// Fires the current weapon when the index is inside the list and the entry is present.
  void fireCurrentWeapon();
};

}  // namespace curbside
