// The showroom's orbit camera: circles its subject slowly and keeps behind it; a swipe on
// the drag spinner pauses the circling through the class-wide `isDrag`.
#pragma once

#include "cameras/orbit_camera.h"

namespace curbside {

class MyCamera : public OrbitCamera {
  CURBSIDE_COMPONENT(MyCamera)
 public:
  MyCamera() : OrbitCamera(1) {}

  /// The last orbit camera created in this run; kept for scene bindings.
  static Ref<MyCamera>& instance();
  /// Circling paused while true; raised by the drag spinners during a swipe.
  static bool& isDrag();

  bool isfirstTime = true;
  float distance = 10;

  void awake() override;
  void reflect(Reflector& r) override;

 protected:
  bool& paused() override { return isDrag(); }
  float distanceBehind() const override { return distance; }
};

}  // namespace curbside
