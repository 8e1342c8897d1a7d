// Vectors and rotations for the whole game: glm with our conventions.
// Y is up, +Z is an object's forward, angles in the public API are degrees.
#pragma once

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

namespace curbside {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Quat = glm::quat;

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  bool operator==(const Color&) const = default;
};

/// Rotation from Euler angles in degrees, applied roll (Z), then pitch (X), then yaw (Y).
Quat eulerDeg(float x, float y, float z);
inline Quat eulerDeg(Vec3 e) { return eulerDeg(e.x, e.y, e.z); }
/// Euler angles in degrees (x pitch, y yaw, z roll), each in [0, 360).
Vec3 toEulerDeg(const Quat& q);
/// Rotation about `axis` by `degrees`.
Quat angleAxisDeg(float degrees, Vec3 axis);
/// Rotation whose forward (+Z) looks along `dir` with `up` as up.
Quat lookRotation(Vec3 dir, Vec3 up = {0, 1, 0});
/// Angle-aware interpolation in degrees along the shorter arc; t clamped to 0..1.
float lerpAngleDeg(float a, float b, float t);
/// Linear interpolation with t clamped to 0..1.
float lerpClamped(float a, float b, float t);

inline constexpr Vec3 kUp{0, 1, 0};
inline constexpr Vec3 kForward{0, 0, 1};
inline constexpr Vec3 kRight{1, 0, 0};

}  // namespace curbside
