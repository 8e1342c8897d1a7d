// A fast-circling variant of the orbit camera: one unit behind its subject, with its own
// pause flag that nothing raises. Nothing hands it a subject, so without one it only turns
// about its pivot.
#pragma once

#include "engine/component.h"

namespace curbside {

class SpinFollowCamera : public Component {
  CURBSIDE_COMPONENT(SpinFollowCamera)
 public:
  static bool rotating;
  static Ref<SpinFollowCamera> instance;
  static bool isDrag;

  float speed = 30;  ///< circles at 20 × speed degrees per second
  Ref<GameObject> rotationCenter;
  Vec3 point{0, 0, 0};
  Ref<GameObject> target;
  float rotationDamping = 0;
  float heightDamping = 0;
  float height = 5;

  void awake() override;
  void onEnable() override;
  void update() override;
  void lateUpdate() override;
  void reflect(Reflector& r) override;
};

}  // namespace curbside
