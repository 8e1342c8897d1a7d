// What the showroom's orbit cameras share: circle a pivot at 20 × speed degrees per second
// unless paused, and keep behind their subject. Each kind has its own pause flag and its
// own distance behind the subject.
#pragma once

#include "engine/component.h"

namespace curbside {

class OrbitCamera : public Component {
 public:
  float speed;          ///< circles at 20 × speed degrees per second
  Vec3 point{0, 0, 0};  ///< pivot, captured when the camera becomes active
  Ref<GameObject> target;
  float height = 5;
  float rotationDamping = 0;
  float heightDamping = 0;

  void onEnable() override;
  void update() override;
  void lateUpdate() override;

 protected:
  explicit OrbitCamera(float startSpeed) : speed(startSpeed) {}
  /// The class-wide flag that pauses the circling.
  virtual bool& paused() = 0;
  virtual float distanceBehind() const = 0;
};

}  // namespace curbside
