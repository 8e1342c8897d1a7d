/*
 * Circles a stored pivot in update, then in lateUpdate takes its place behind the target, if there
 * is one.
 */
#include "cameras/orbit_camera.h"

#include "cameras/follow_behind.h"
#include "engine/engine.h"

namespace curbside {

void OrbitCamera::onEnable() {
  GameObject* subject = target.get();
  if (!subject) return;
  // A copy taken on enabling: if the subject moves later, the circling keeps to the old pivot.
  point = subject->position();
  gameObject().lookAt(point);
}

void OrbitCamera::update() {
  if (paused()) return;
  gameObject().rotateAround(point, kUp, 20 * speed * engine().time().deltaTime);
  logInfo("isdrag false");
}

void OrbitCamera::lateUpdate() {
  // Late, so the spinner has already turned the subject this frame.
  if (GameObject* subject = target.get())
    followBehind(gameObject(), *subject, {distanceBehind(), height, rotationDamping, heightDamping},
                 engine().time().deltaTime);
}

}  // namespace curbside
