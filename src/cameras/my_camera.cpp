#include "cameras/my_camera.h"

#include "cameras/follow_behind.h"
#include "engine/engine.h"

namespace curbside {

Ref<MyCamera> MyCamera::instance;
bool MyCamera::isDrag = false;

void MyCamera::awake() {
  instance = this;
  isDrag = false;
}

void MyCamera::onEnable() {
  GameObject* subject = target.get();
  if (!subject) return;
  point = subject->position();
  gameObject().lookAt(point);
}

void MyCamera::update() {
  if (isDrag) return;
  gameObject().rotateAround(point, kUp, 20 * speed * engine().time().deltaTime);
  logInfo("isdrag false");
}

void MyCamera::lateUpdate() {
  // Late, so the spinner has already turned the subject this frame.
  if (GameObject* subject = target.get())
    followBehind(gameObject(), *subject, {distance, height, rotationDamping, heightDamping},
                 engine().time().deltaTime);
}

void MyCamera::reflect(Reflector& r) {
  r.field("instance", instance);
  r.field("speed", speed);
  r.field("point.x", point.x);
  r.field("point.y", point.y);
  r.field("point.z", point.z);
  r.field("isfirstTime", isfirstTime);
  r.field("isDrag", isDrag);
  r.field("target", target);
  r.field("distance", distance);
  r.field("height", height);
  r.field("rotationDamping", rotationDamping);
  r.field("heightDamping", heightDamping);
}

}  // namespace curbside
