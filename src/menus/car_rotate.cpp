/*
 * Runs the turntable from the pointer state of each frame. The frame of a press only casts a ray
 * to see what was hit; all other frames apply the idle spin, including those of a drag. Dragging
 * needs both isDrag, which is never cleared here, and pressedOnMe_, which lasts for one press.
 */
#include "menus/car_rotate.h"

#include "cameras/camera_ray.h"
#include "engine/engine.h"
#include "engine/physics.h"
#include "engine/ui/render_model.h"

namespace curbside {

void CarRotate::update() {
  Engine& e = engine();
  const InputState& in = e.input();
  if (in.pointerDown) {
    pressedOnMe_ = false;
    if (Camera* cam = mainCamera(e)) {
      Vec2 screen{static_cast<float>(e.device().screenWidth),
                  static_cast<float>(e.device().screenHeight)};
      Ray ray = screenPointToRay(*cam, in.pointerPosition, screen);
      auto hit = e.physics().raycast(ray.origin, ray.direction);
      if (hit && hit->object) {
        carname = hit->object->name;
        logInfo(carname);
        if (carname == "Car1") isDrag = true;
        // Only the object the ray reports counts, so a press that lands on something in front does
        // not turn this one.
        pressedOnMe_ = hit->object == &gameObject();
      } else {
        isDrag = true;
      }
    }
  } else {
    gameObject().rotate(kUp, Speed * e.time().deltaTime, true);
  }
  // Ends the drag on release but leaves isDrag alone, so the next press on the object can turn it
  // straight away.
  if (!in.pointerHeld) pressedOnMe_ = false;
  // The press frame is left out, so pointer movement from before the press does not jerk the
  // model.
  if (pressedOnMe_ && isDrag && !in.pointerDown)
    gameObject().rotateAround(gameObject().position(), -kUp, rotationSpeed * in.mouseX);
}

void CarRotate::reflect(Reflector& r) {
  r.field("Speed", Speed);
  r.field("rotationSpeed", rotationSpeed);
  r.field("isDrag", isDrag);
  r.field("carname", carname);
}

}  // namespace curbside
