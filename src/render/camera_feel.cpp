#include "render/camera_feel.h"

#include <algorithm>
#include <cmath>

namespace curbside::render {

namespace {

constexpr float kShakeDecay = 7;    // per second: a hard hit settles in about half a second
constexpr float kWidenRate = 2.5f;  // per second: the view eases to its width, not jumps
constexpr float kShakeGone = 0.002f;

}  // namespace

void CameraFeel::impact(float impact) {
  if (!(impact >= kShakeFrom)) return;
  const float share = std::min(1.0f, (impact - kShakeFrom) / (kShakeFull - kShakeFrom));
  shake_ = std::max(shake_, kMaxShake * (0.3f + 0.7f * share));
}

void CameraFeel::update(float dt, float speed) {
  if (!(dt > 0)) return;
  clock_ = std::fmod(clock_ + dt, 1000.0f);
  shake_ *= std::exp(-kShakeDecay * dt);
  if (shake_ < kShakeGone) shake_ = 0;
  const float t =
      std::clamp((std::abs(speed) - kWidenFrom) / (kWidenFull - kWidenFrom), 0.0f, 1.0f);
  const float target = kMaxWiden * t * t * (3 - 2 * t);
  widen_ += (target - widen_) * std::min(1.0f, kWidenRate * dt);
  widen_ = std::clamp(widen_, 0.0f, kMaxWiden);
}

void CameraFeel::reset() { shake_ = widen_ = clock_ = 0; }

Vec2 CameraFeel::shakeOffset() const {
  // Two unrelated quick wobbles, so the shake has no steady direction.
  return Vec2{std::sin(clock_ * 47.0f), std::sin(clock_ * 31.0f + 1.7f)} * shake_;
}

}  // namespace curbside::render
