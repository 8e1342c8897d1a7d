// Turns the main camera directly with horizontal pointer movement, button held or not.
#pragma once

#include "engine/component.h"

namespace curbside {

class dragcamera : public Component {
  CURBSIDE_COMPONENT(dragcamera)
 public:
  float speed = 3.5f;  ///< degrees per unit of "Mouse X"
  float X = 0, Y = 0;

  void update() override;
  void reflect(Reflector& r) override;
};

}  // namespace curbside
