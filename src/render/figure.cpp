#include "render/figure.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <numbers>

namespace curbside::render {

namespace {

constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;
constexpr float kWalkSpeed = 1.4f;   // m/s: the swing a walker has
constexpr float kWalkSwing = 0.45f;  // radians at walking speed
constexpr float kMaxSwing = 0.8f;    // a run's
constexpr float kStanding = 0.05f;   // m/s: slower than this stands still
constexpr float kMadeGateWidth = 12;

glm::mat4 aboutX(float angle) { return glm::rotate(glm::mat4(1.0f), angle, {1, 0, 0}); }

}  // namespace

Joint jointOf(const std::string& node) {
  static const std::pair<const char*, Joint> kNames[] = {
      {"leg_l", Joint::LegL},   {"leg_r", Joint::LegR},   {"arm_l", Joint::ArmL},
      {"arm_r", Joint::ArmR},   {"head", Joint::Head},    {"post_l", Joint::PostL},
      {"post_r", Joint::PostR}, {"banner", Joint::Banner}};
  for (auto [name, joint] : kNames)
    if (node == name) return joint;
  return Joint::None;
}

FigurePose figurePose(float walked, float speed, double seconds) {
  const float s = std::abs(speed);
  if (s < kStanding) {
    // Weight shifting from foot to foot: arms and head drift, legs stay put.
    const float t = float(std::fmod(seconds, 1000.0));
    return {0, 0.06f * std::sin(t * 1.3f), 0.25f * std::sin(t * 0.4f)};
  }
  const float swing = std::min(kMaxSwing, kWalkSwing * s / kWalkSpeed);
  const float phase = std::sin(kTwoPi * std::fmod(walked, kStride) / kStride);
  return {swing * phase, -0.8f * swing * phase, 0};
}

glm::mat4 figureMotion(Joint joint, const FigurePose& pose) {
  switch (joint) {
    case Joint::LegL:
      return aboutX(pose.leg);
    case Joint::LegR:
      return aboutX(-pose.leg);
    case Joint::ArmL:
      return aboutX(pose.arm);
    case Joint::ArmR:
      return aboutX(-pose.arm);
    case Joint::Head:
      return glm::rotate(glm::mat4(1.0f), pose.head, {0, 1, 0});
    default:
      return glm::mat4(1.0f);
  }
}

glm::mat4 gateMotion(Joint joint, float width) {
  const float half = width / 2, madeHalf = kMadeGateWidth / 2;
  switch (joint) {
    case Joint::PostL:  // left is +x in the file
      return glm::translate(glm::mat4(1.0f), {half - madeHalf, 0, 0});
    case Joint::PostR:
      return glm::translate(glm::mat4(1.0f), {madeHalf - half, 0, 0});
    case Joint::Banner:
      return glm::scale(glm::mat4(1.0f), {width / kMadeGateWidth, 1, 1});
    default:
      return glm::mat4(1.0f);
  }
}

glm::mat4 wheelRoll(float distance, float radius) {
  // Rolling forward (+z) turns the wheel's top forward: a positive turn about x.
  const float turns = radius > 0 ? distance / (kTwoPi * radius) : 0;
  return aboutX(kTwoPi * (turns - std::floor(turns)));
}

}  // namespace curbside::render
