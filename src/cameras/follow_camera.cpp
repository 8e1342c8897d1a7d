// The follow camera: trails its target from behind and above, easing towards the place it
// should be so the car's bumps do not shake the view.
#include "cameras/follow_camera.h"

#include <cmath>

#include "engine/engine.h"

namespace curbside {

void FollowCamera::lateUpdate() {
  GameObject* t = target.get();
  if (!t) return;
  Vec3 behind = t->forward();
  behind.y = 0;  // a car on its nose must not swing the camera under the road
  behind = glm::length(behind) > 1e-4f ? glm::normalize(behind) : kForward;
  Vec3 desired = t->position() - behind * distance + kUp * height;
  GameObject& self = gameObject();
  float dt = engine().time().deltaTime;
  // Frame-rate independent easing: the same path at 30 and at 60 frames per second.
  float k = placed_ ? 1.0f - std::exp(-smoothing * dt) : 1.0f;
  self.setPosition(glm::mix(self.position(), desired, k));
  self.lookAt(t->position() + kUp * 1.0f);
  placed_ = true;
}

void FollowCamera::reflect(Reflector& r) {
  r.field("target", target);
  r.field("distance", distance);
  r.field("height", height);
  r.field("smoothing", smoothing);
}

}  // namespace curbside
