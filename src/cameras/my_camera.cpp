/*
 * Keeps the pause flag and the latest camera in the run's shared flags, so every MyCamera sees the
 * same two values.
 */
#include "cameras/my_camera.h"

#include "cameras/showroom_flags.h"

namespace curbside {

Ref<MyCamera>& MyCamera::instance() { return showroomFlags().orbitCamera; }
bool& MyCamera::isDrag() { return showroomFlags().orbitPaused; }

// When several cameras wake, the last one becomes the instance, and each clears a pause already
// raised.
void MyCamera::awake() {
  instance() = this;
  isDrag() = false;
}

void MyCamera::reflect(Reflector& r) {
  r.field("instance", instance());
  r.field("speed", speed);
  r.field("point.x", point.x);
  r.field("point.y", point.y);
  r.field("point.z", point.z);
  r.field("isfirstTime", isfirstTime);
  r.field("isDrag", isDrag());
  r.field("target", target);
  r.field("distance", distance);
  r.field("height", height);
  r.field("rotationDamping", rotationDamping);
  r.field("heightDamping", heightDamping);
}

}  // namespace curbside
