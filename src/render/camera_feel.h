// How the follow camera feels in the window: it shakes briefly on a hard impact and widens
// its field of view a little with speed. Only the drawn view changes; the camera object,
// and so every headless position and trace, stays as the game put it.
#pragma once

#include "base/math.h"

namespace curbside::render {

class CameraFeel {
 public:
  static constexpr float kShakeFrom = 6;    ///< m/s of impact below which nothing shakes
  static constexpr float kShakeFull = 20;   ///< the impact of the strongest shake
  static constexpr float kMaxShake = 0.3f;  ///< metres, at the strongest
  static constexpr float kWidenFrom = 12;   ///< m/s at which the view starts to widen
  static constexpr float kWidenFull = 40;   ///< m/s at which it is widest
  static constexpr float kMaxWiden = 9;     ///< degrees added at the widest

  /// A contact of `impact` m/s of velocity change; a stronger one than what still shakes
  /// takes over.
  void impact(float impact);
  /// `dt` seconds pass with the followed car at `speed` m/s.
  void update(float dt, float speed);
  void reset();

  /// The shake's size now, in metres.
  float shake() const { return shake_; }
  /// Where the eye is moved by the shake, along the camera's right and up.
  Vec2 shakeOffset() const;
  /// The field of view to draw with for a camera of `baseDeg`.
  float fieldOfView(float baseDeg) const { return baseDeg + widen_; }
  float widening() const { return widen_; }

 private:
  float shake_ = 0, widen_ = 0, clock_ = 0;
};

}  // namespace curbside::render
