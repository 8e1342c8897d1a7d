/*
 * Keeps the spin camera's switches and current instance in the shared showroom flags rather than
 * in the object, so each accessor returns a live reference that callers can write through.
 */
#include "cameras/spin_follow_camera.h"

#include "cameras/showroom_flags.h"

namespace curbside {

bool& SpinFollowCamera::rotating() { return showroomFlags().spinRotating; }
Ref<SpinFollowCamera>& SpinFollowCamera::instance() { return showroomFlags().spinCamera; }
bool& SpinFollowCamera::isDrag() { return showroomFlags().spinPaused; }

// The last camera to awaken becomes the instance, and doing so clears the pause for any other.
void SpinFollowCamera::awake() {
  instance() = this;
  isDrag() = false;
}

void SpinFollowCamera::reflect(Reflector& r) {
  r.field("rotating", rotating());
  r.field("instance", instance());
  r.field("speed", speed);
  r.field("rotationCenter", rotationCenter);
  r.field("isDrag", isDrag());
  r.field("point.x", point.x);
  r.field("point.y", point.y);
  r.field("point.z", point.z);
  r.field("target", target);
  r.field("rotationDamping", rotationDamping);
  r.field("heightDamping", heightDamping);
  r.field("height", height);
}

}  // namespace curbside
