// The autopilot's driving: pure pursuit of a point ahead on the route for the wheel, a speed
// plan from the bends ahead and the braking distance for the pedals, and a stop short of
// anything that will stand across the way when the car gets there.
#include <algorithm>
#include <cmath>

#include "app/autopilot.h"

namespace curbside {

namespace {

constexpr float kWheelbase = 2.7f;                            // metres, front to rear axle
constexpr float kMaxSteerSlow = 0.6f, kMaxSteerFast = 0.17f;  // the controller's lock, radians
// m/s² held in a bend at grip 1: about half of what the tyres give before they slide.
constexpr float kLateral = 10.0f;
constexpr float kBraking = 6.0f;  // m/s² planned when slowing; the brakes give more
constexpr float kMinBendSpeed = 6;
constexpr float kHalfCorridor = 1.8f;  // metres each side of the line that must stay clear
constexpr float kNose = 2.1f;          // metres from the car's centre to its front
constexpr float kStopGap = 3.0f;       // metres kept between the nose and an obstacle
constexpr float kStuckSeconds = 2.5f, kReverseSeconds = 1.5f;

float cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

}  // namespace

BotDriver::BotDriver(std::vector<BotPoint> route) : route_(std::move(route)) {
  float total = 0;
  for (size_t i = 0; i < route_.size(); ++i) {
    if (i > 0) total += glm::distance(route_[i - 1].at, route_[i].at);
    along_.push_back(total);
  }
}

std::pair<float, float> BotDriver::locate(Vec2 q, float from, float to) const {
  float bestAlong = 0, bestSide = 0, bestDistance = 1e30f;
  const size_t legs = route_.size() < 2 ? 0 : route_.size() - 1;
  for (size_t i = 0; i < legs; ++i) {
    if (along_[i + 1] < from || along_[i] > to) continue;
    const Vec2 a = route_[i].at, d = route_[i + 1].at - a;
    const float length = glm::length(d);
    if (length <= 0) continue;
    const Vec2 u = d / length;
    float t = glm::dot(q - a, u);
    // The first leg reaches back before the start and the last on past the end.
    if (i > 0) t = std::max(t, 0.0f);
    if (i + 1 < legs) t = std::min(t, length);
    const Vec2 foot = a + u * t;
    const float distance = glm::distance(q, foot);
    if (distance < bestDistance) {
      bestDistance = distance;
      bestAlong = along_[i] + t;
      bestSide = -cross(u, q - foot);  // right of the way is positive
    }
  }
  return {bestAlong, bestSide};
}

Vec2 BotDriver::pointAt(float along) const {
  if (route_.size() < 2) return route_.empty() ? Vec2(0, 0) : route_[0].at;
  size_t i = 0;
  while (i + 2 < route_.size() && along_[i + 1] < along) ++i;
  const Vec2 a = route_[i].at, b = route_[i + 1].at;
  const float length = std::max(glm::distance(a, b), 1e-4f);
  return a + (b - a) * ((along - along_[i]) / length);
}

float BotDriver::bendSpeed(size_t vertex, float grip) const {
  if (vertex == 0 || vertex + 1 >= route_.size()) return 1e9f;
  const Vec2 in = route_[vertex].at - route_[vertex - 1].at;
  const Vec2 out = route_[vertex + 1].at - route_[vertex].at;
  const float lin = glm::length(in), lout = glm::length(out);
  if (lin <= 0 || lout <= 0) return 1e9f;
  const float angle = std::acos(std::clamp(glm::dot(in, out) / (lin * lout), -1.0f, 1.0f));
  if (angle < 0.03f) return 1e9f;
  // A sharp corner between long legs is still taken on a tight arc: the radius the car
  // drives is about the legs' length, but never much more than its look-ahead.
  const float span = std::clamp((lin + lout) / 2, 2.0f, 12.0f);
  const float curvature = angle / span;
  return std::max(kMinBendSpeed, std::sqrt(kLateral * grip / curvature));
}

float BotDriver::plannedSpeed(const Car& car) const {
  float best = car.topSpeed;
  float cap = 1e9f;
  for (size_t j = 0; j < route_.size(); ++j) {
    if (route_[j].cap < 1e8f) cap = route_[j].cap;  // a cap holds until the next one
    const float ahead = along_[j] - progress_;
    if (ahead > 250) break;
    const bool current = j + 1 < route_.size() && along_[j + 1] > progress_ && ahead <= 0;
    if (current) best = std::min(best, cap);
    if (ahead <= 0) continue;
    const float there = std::min(bendSpeed(j, car.grip), cap);
    best = std::min(best, std::sqrt(there * there + 2 * kBraking * std::max(0.0f, ahead - 2)));
  }
  return best;
}

float BotDriver::obstacleLimit(const Car& car, const std::vector<BotObstacle>& obstacles) const {
  const float v = std::max(car.speed, 4.0f);
  const float horizon = std::max(25.0f, car.speed * 3 + 12);
  float limit = 1e9f;
  for (const BotObstacle& o : obstacles) {
    for (size_t k = 0; k < o.footprints.size(); ++k) {
      float lo = 1e30f, hi = -1e30f, left = 1e30f, right = -1e30f;
      for (Vec2 q : o.footprints[k]) {
        auto [along, side] = locate(q, progress_ - 5, progress_ + horizon + 10);
        lo = std::min(lo, along), hi = std::max(hi, along);
        left = std::min(left, side), right = std::max(right, side);
      }
      if (left > kHalfCorridor || right < -kHalfCorridor) continue;  // beside the way
      if (lo < progress_ + kNose || lo > progress_ + horizon) continue;
      // It matters only if it is there before the car has gone past that spot.
      const float seconds = static_cast<float>(k) * o.sampleSeconds;
      const float arrive = (lo - progress_ - kNose - kStopGap) / v;
      const float pass = (hi - lo + 2 * kNose + kStopGap) / v + 0.5f;
      if (seconds > arrive + pass) continue;
      const float room = lo - progress_ - kNose - kStopGap;
      limit = std::min(limit, room > 0 ? std::sqrt(2 * kBraking * room) : 0.0f);
      break;
    }
  }
  return limit;
}

DriverInput BotDriver::drive(const Car& car, const std::vector<BotObstacle>& obstacles, float dt) {
  DriverInput in;
  if (route_.size() < 2) {
    in.brake = 1;
    return in;
  }
  // The first step finds the car anywhere on the line (a respawn puts it at a checkpoint);
  // later ones look near where it was, so a line that doubles back is not jumped across.
  progress_ = placed_ ? locate(car.position, progress_ - 5, progress_ + 30).first
                      : locate(car.position, -1e9f, 1e9f).first;
  placed_ = true;

  // The wheel: aim at a point ahead on the line.
  const float lookAhead = std::clamp(5 + 0.45f * car.speed, 6.0f, 20.0f);
  const Vec2 rel = pointAt(progress_ + lookAhead) - car.position;
  const Vec2 right(car.forward.y, -car.forward.x);
  const float distance = std::max(glm::length(rel), 0.1f);
  const float alpha = std::atan2(glm::dot(rel, right), glm::dot(rel, car.forward));
  const float wheel = std::atan(2 * kWheelbase * std::sin(alpha) / distance);
  const float fast = std::clamp(std::abs(car.speed) / std::max(car.topSpeed, 1.0f), 0.0f, 1.0f);
  const float lock = kMaxSteerSlow + (kMaxSteerFast - kMaxSteerSlow) * fast;
  in.steer = std::clamp(wheel / lock, -1.0f, 1.0f);

  // The pedals: the plan's speed, or less where something will be in the way.
  target_ = std::min(plannedSpeed(car), obstacleLimit(car, obstacles));
  const float error = target_ - car.speed;
  if (error > 0.2f) {
    in.throttle = std::clamp(error * 0.6f + 0.2f, 0.0f, 1.0f);
  } else if (error < -0.3f || target_ < 0.5f) {
    in.brake = target_ < 0.5f ? 1.0f : std::clamp(-error * 0.35f, 0.0f, 1.0f);
  }

  // Wedged against something: back off a little and try again.
  if (reverseSeconds_ > 0) {
    reverseSeconds_ -= dt;
    return {-1, -in.steer, 0};
  }
  stuckSeconds_ = target_ > 2 && car.speed < 0.5f && in.throttle > 0.5f ? stuckSeconds_ + dt : 0;
  if (stuckSeconds_ > kStuckSeconds) {
    stuckSeconds_ = 0;
    reverseSeconds_ = kReverseSeconds;
  }
  return in;
}

}  // namespace curbside
