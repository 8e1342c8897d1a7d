// The weapon package: a launcher in the car's hierarchy holding weapons and a current
// index, and a gun component with a crosshair switch, a rate of fire and projectiles.
// A projectile flies along the gun's nose, vanishes after the gun's range, and knocks
// traffic (objects tagged "trafic") out of the way when it hits them.
#pragma once

#include <vector>

#include "engine/component.h"

namespace curbside {

inline constexpr const char* kTrafficTag = "trafic";

class Gun : public Component {
  CURBSIDE_COMPONENT(Gun)
 public:
  bool showCrosshair = false;
  float rateOfFire = 8;        ///< shots per second
  float range = 60;            ///< metres a projectile flies before it vanishes
  float projectileSpeed = 80;  ///< metres per second
  float knockSpeed = 10;       ///< metres per second a hit adds to a traffic body
  /// Shoots if the gun is active and the rate of fire allows it this frame.
  void fire();
  int shotsFired() const { return shots_; }
  void reflect(Reflector& r) override;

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
  void reflect(Reflector& r) override;
};

/// A shot in flight, moved each frame by ray casts so it cannot skip through a thin car.
class Projectile : public Component {
  CURBSIDE_COMPONENT(Projectile)
 public:
  Vec3 velocity{0, 0, 0};  ///< metres per second
  float range = 60;        ///< metres left to fly when it was fired
  float knockSpeed = 10;
  Ref<GameObject> shooter;  ///< never hit: the car that fired it
  float travelled() const { return travelled_; }
  void update() override;

 private:
  float travelled_ = 0;
};

}  // namespace curbside
