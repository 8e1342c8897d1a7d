// Rotator: a curve-driven spinner. Each frame it turns its object about the world up axis
// by the curve's value at the time since start × `speed`; pitch and roll stay 0.
#pragma once

#include "engine/component.h"
#include "gameplay/track/curve.h"

namespace curbside {

class Rotator : public Component {
  CURBSIDE_COMPONENT(Rotator)
 public:
  Curve curve;  ///< time since start to angle factor
  float speed = 0;

  void update() override;
  void reflect(Reflector& r) override;

 private:
  float time = 0;
};

}  // namespace curbside
