// Circles its object around a target at 20 degrees per second, following the target.
#pragma once

#include "engine/component.h"

namespace curbside {

class cameraRot : public Component {
  CURBSIDE_COMPONENT(cameraRot)
 public:
  Ref<GameObject> target;

  void update() override;
  void reflect(Reflector& r) override { r.field("target", target); }
};

}  // namespace curbside
