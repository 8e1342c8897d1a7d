/*
 * Each frame the private clock advances first, then the curve is sampled at it and the result
 * added to the current yaw.
 */
#include "gameplay/track/rotator.h"

#include "engine/engine.h"

namespace curbside {

void Rotator::update() {
  time += engine().time().deltaTime;
  const float yaw = gameObject().eulerAngles().y + curve.evaluate(time) * speed;
  gameObject().setRotation(eulerDeg(0, yaw, 0));
}

void Rotator::reflect(Reflector& r) {
  r.field("speed", speed);
  r.field("time", time);
}

}  // namespace curbside
