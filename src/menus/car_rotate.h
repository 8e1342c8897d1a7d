// The showroom turntable: spins idly, and turns with the pointer while it is dragged after a
// press on it. A press that hits "Car1" or nothing at all arms the dragging for good.
#pragma once

#include <string>

#include "engine/component.h"

namespace curbside {

class CarRotate : public Component {
  CURBSIDE_COMPONENT(CarRotate)
 public:
  int Speed = 10;              ///< idle spin, degrees per second
  float rotationSpeed = 0.2f;  ///< degrees per unit of "Mouse X" while dragged
  bool isDrag = false;         ///< dragging armed
  std::string carname;         ///< the object the last press hit

  void update() override;
  void reflect(Reflector& r) override;

 private:
  bool pressedOnMe_ = false;  // the current press began on this object's collider
};

}  // namespace curbside
