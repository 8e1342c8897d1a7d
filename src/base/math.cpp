#include "base/math.h"

#include <algorithm>
#include <cmath>

namespace curbside {

namespace {
float wrap360(float deg) {
  float r = std::fmod(deg, 360.0f);
  if (r < 0) r += 360.0f;
  // fmod can return 360 - epsilon rounded up to 360 for tiny negatives.
  return r >= 360.0f ? 0.0f : r;
}
}  // namespace

Quat angleAxisDeg(float degrees, Vec3 axis) {
  return glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
}

Quat eulerDeg(float x, float y, float z) {
  return angleAxisDeg(y, kUp) * angleAxisDeg(x, kRight) * angleAxisDeg(z, kForward);
}

Vec3 toEulerDeg(const Quat& q) {
  // Inverse of eulerDeg: M = Ry * Rx * Rz; glm matrices are m[column][row].
  glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  float m12 = m[2][1], m02 = m[2][0], m22 = m[2][2], m10 = m[0][1], m11 = m[1][1];
  float sx = std::clamp(-m12, -1.0f, 1.0f);
  float x = std::asin(sx);
  float y, z;
  if (std::abs(sx) < 0.9999f) {
    y = std::atan2(m02, m22);
    z = std::atan2(m10, m11);
  } else {
    // Looking straight up or down: fold the roll into the yaw.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  return {wrap360(glm::degrees(x)), wrap360(glm::degrees(y)), wrap360(glm::degrees(z))};
}

Quat lookRotation(Vec3 dir, Vec3 up) {
  if (glm::length(dir) < 1e-6f) return Quat{1, 0, 0, 0};
  dir = glm::normalize(dir);
  if (std::abs(glm::dot(dir, glm::normalize(up))) > 0.9999f) up = {0, 0, 1};
  return glm::quatLookAtLH(dir, up);
}

float lerpAngleDeg(float a, float b, float t) {
  float delta = wrap360(b - a);
  if (delta > 180) delta -= 360;
  return a + delta * std::clamp(t, 0.0f, 1.0f);
}

float lerpClamped(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

}  // namespace curbside
