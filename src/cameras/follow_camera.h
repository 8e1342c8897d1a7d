// The follow camera of a driving scene: trails its target from behind and above.
#pragma once

#include "engine/component.h"

namespace curbside {

/// Trails a target smoothly from behind and above; switch it off by disabling it.
class FollowCamera : public Component {
  CURBSIDE_COMPONENT(FollowCamera)
 public:
  Ref<GameObject> target;
  float distance = 8, height = 3.5f, smoothing = 5;
  void lateUpdate() override;
  void reflect(Reflector& r) override;

 private:
  bool placed_ = false;  // the first frame jumps into place instead of gliding from afar
};

}  // namespace curbside
