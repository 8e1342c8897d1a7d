#include "render/local_lights.h"

#include <algorithm>

#include "render/scene_lighting.h"

namespace curbside::render {

namespace {

// Where a car's lamps sit from its centre (the garage cars' and traffic's boxes are within a
// few centimetres of each other here), and how far forward a traffic car's pool lies.
constexpr float kLampAhead = 2.1f, kLampDrop = 0.35f, kPoolAhead = 6.0f;
constexpr float kPoolReach = 9.0f;
constexpr float kSpotReach = 48.0f;
// The player's headlights as a pool, where no cone is drawn.
constexpr float kDrivenPoolAhead = 9.0f, kDrivenPoolReach = 14.0f;
// Headlights aim a little down, so the road ahead takes the light rather than the sky.
constexpr float kSpotDip = 0.07f;

constexpr float kStreetLampReach = 16.0f;

}  // namespace

PointLight streetLampLight(Vec3 head, Vec3 towardsRoad) {
  // A little in from the head over the road, so that the pool falls on the road rather than
  // the kerb or wall under the post.
  return {head + towardsRoad * 0.8f - Vec3{0, 0.15f, 0}, toLinear({1.0f, 0.8f, 0.52f}) * 2.2f,
          kStreetLampReach};
}

void LocalLights::clear() {
  points_.clear();
  spot_ = {};
}

void LocalLights::addHeadlights(const GameObject& car, bool driven) {
  const Vec3 forward = car.forward();
  const Vec3 lamps = car.position() + forward * kLampAhead - car.up() * kLampDrop;
  if (driven && spot_.reach == 0) {
    spot_ = {lamps,
             glm::normalize(forward - car.up() * kSpotDip),
             toLinear({1.0f, 0.95f, 0.82f}) * 7.0f,
             kSpotReach,
             0.8f,
             0.94f};
    return;
  }
  addPoint({lamps + forward * kPoolAhead, toLinear({1.0f, 0.92f, 0.75f}) * 1.6f, kPoolReach});
}

void LocalLights::spotAsPool() {
  if (spot_.reach == 0) return;
  // Nearest the focus ahead of the camera, so the pool is among the lights kept.
  addPoint({spot_.position + spot_.direction * kDrivenPoolAhead + Vec3{0, 2, 0}, spot_.color * 0.4f,
            kDrivenPoolReach});
  spot_ = {};
}

void LocalLights::keepNearest(Vec3 focus, size_t count) {
  const auto nearer = [focus](const PointLight& a, const PointLight& b) {
    return glm::dot(a.position - focus, a.position - focus) <
           glm::dot(b.position - focus, b.position - focus);
  };
  count = std::min(count, points_.size());
  std::partial_sort(points_.begin(), points_.begin() + std::ptrdiff_t(count), points_.end(),
                    nearer);
  points_.resize(count);
}

}  // namespace curbside::render
