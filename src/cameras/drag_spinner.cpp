#include "cameras/drag_spinner.h"

#include "cameras/my_camera.h"
#include "cameras/my_drag.h"
#include "engine/engine.h"

namespace curbside {

void DragSpinner::update() {
  const InputState& in = engine().input();
  // Two fingers mean a pinch, not a swipe: stop dead until at most one finger is left.
  if (in.touchCount > 1 || lastTouch > 1) {
    lastTouch = in.touchCount;
    speed = 0;
    return;
  }
  if (in.touchCount == 0) lastTouch = 0;
  if (in.pointerHeld) holdTimer += 1;

  // A short tap (three frames or fewer) never counts as a swipe.
  if (in.pointerHeld && holdTimer > 3) {
    if (My_Drag::isdrag()) {
      xAxis = speed = in.mouseX;
      MyCamera::isDrag() = true;
    }
  } else {
    MyCamera::isDrag() = false;
    speed = lerpClamped(speed, 0, engine().time().deltaTime * lerpSpeed);
  }
  if (in.pointerReleased) holdTimer = 0;

  if (GameObject* t = target.get()) t->rotate(kUp, rotationSpeed * speed, false);
}

void DragSpinner::reflect(Reflector& r) {
  r.field("target", target);
  r.field("rotationSpeed", rotationSpeed);
  r.field("lerpSpeed", lerpSpeed);
  r.field("speed", speed);
  r.field("holdTimer", holdTimer);
  r.field("xAxis", xAxis);
  r.field("lastTouch", lastTouch);
}

}  // namespace curbside
