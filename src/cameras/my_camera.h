// The showroom's orbit camera: circles its subject slowly and keeps behind it; a swipe on
// the drag spinner pauses the circling through the class-wide `isDrag`.
#pragma once

#include "engine/component.h"

namespace curbside {

class MyCamera : public Component {
  CURBSIDE_COMPONENT(MyCamera)
 public:
  /// The last orbit camera created; kept for scene bindings.
  static Ref<MyCamera> instance;
  /// Circling paused while true; raised by the drag spinners during a swipe.
  static bool isDrag;

  float speed = 1;      ///< circles at 20 × speed degrees per second
  Vec3 point{0, 0, 0};  ///< pivot, captured when the camera becomes active
  bool isfirstTime = true;
  Ref<GameObject> target;
  float distance = 10;
  float height = 5;
  float rotationDamping = 0;
  float heightDamping = 0;

  void awake() override;
  void onEnable() override;
  void update() override;
  void lateUpdate() override;
  void reflect(Reflector& r) override;
};

}  // namespace curbside
