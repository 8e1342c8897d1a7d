// A fast-circling variant of the orbit camera: one unit behind its subject, with its own
// pause flag that nothing raises. Nothing hands it a subject, so without one it only turns
// about its pivot.
#pragma once

#include "cameras/orbit_camera.h"

namespace curbside {

class SpinFollowCamera : public OrbitCamera {
  CURBSIDE_COMPONENT(SpinFollowCamera)
 public:
  SpinFollowCamera() : OrbitCamera(30) {}

  // Class-wide, kept for this run.
  static bool& rotating();
  static Ref<SpinFollowCamera>& instance();
  static bool& isDrag();

  Ref<GameObject> rotationCenter;

  void awake() override;
  void reflect(Reflector& r) override;

 protected:
  bool& paused() override { return isDrag(); }
  float distanceBehind() const override { return 1; }
};

}  // namespace curbside
