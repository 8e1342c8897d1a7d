/*
 * Yaws the main camera by mouseX times speed on each update, with no frame-time factor: at 3.5, a
 * mouseX of 2 gives 7 degrees.
 */
#include "cameras/drag_camera.h"

#include "cameras/camera_ray.h"
#include "engine/engine.h"
#include "engine/ui/render_model.h"

namespace curbside {

void dragcamera::update() {
  if (Camera* cam = mainCamera(engine()))
    cam->gameObject().rotate(kUp, engine().input().mouseX * speed, false);
}

void dragcamera::reflect(Reflector& r) {
  r.field("speed", speed);
  r.field("X", X);
  r.field("Y", Y);
}

}  // namespace curbside
