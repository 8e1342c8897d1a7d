/*
 * Swings its object about the vertical axis through the target's current position; without a
 * target it does nothing.
 */
#include "cameras/camera_rot.h"

#include "engine/engine.h"

namespace curbside {

void cameraRot::update() {
  if (GameObject* t = target.get())
    gameObject().rotateAround(t->position(), kUp, 20 * engine().time().deltaTime);
}

}  // namespace curbside
