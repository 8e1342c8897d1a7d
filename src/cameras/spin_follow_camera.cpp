#include "cameras/spin_follow_camera.h"

#include "cameras/follow_behind.h"
#include "engine/engine.h"

namespace curbside {

bool SpinFollowCamera::rotating = true;
Ref<SpinFollowCamera> SpinFollowCamera::instance;
bool SpinFollowCamera::isDrag = false;

void SpinFollowCamera::awake() {
  instance = this;
  isDrag = false;
}

void SpinFollowCamera::onEnable() {
  GameObject* subject = target.get();
  if (!subject) return;
  point = subject->position();
  gameObject().lookAt(point);
}

void SpinFollowCamera::update() {
  if (isDrag) return;
  gameObject().rotateAround(point, kUp, 20 * speed * engine().time().deltaTime);
  logInfo("isdrag false");
}

void SpinFollowCamera::lateUpdate() {
  if (GameObject* subject = target.get())
    followBehind(gameObject(), *subject, {1, height, rotationDamping, heightDamping},
                 engine().time().deltaTime);
}

void SpinFollowCamera::reflect(Reflector& r) {
  r.field("rotating", rotating);
  r.field("instance", instance);
  r.field("speed", speed);
  r.field("rotationCenter", rotationCenter);
  r.field("isDrag", isDrag);
  r.field("point.x", point.x);
  r.field("point.y", point.y);
  r.field("point.z", point.z);
  r.field("target", target);
  r.field("rotationDamping", rotationDamping);
  r.field("heightDamping", heightDamping);
  r.field("height", height);
}

}  // namespace curbside
