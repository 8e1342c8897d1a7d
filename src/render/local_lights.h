// The lights near the camera at night: street lamps and the pools traffic's headlights throw
// on the road (point lights), and the player's headlights (one cone). The scene shader lights
// with the few nearest to where the camera looks; the rest of the world has the sun and sky.
#pragma once

#include <cstddef>
#include <vector>

#include "base/math.h"
#include "engine/object.h"

namespace curbside::render {

/// How many point lights the scene shader takes (its MAX_LAMPS), and its cheap variant.
inline constexpr size_t kMostLamps = 4, kMostLampsCheap = 2;

struct PointLight {
  Vec3 position;
  Vec3 color;   ///< linear, at the light
  float reach;  ///< metres: nothing is lit beyond
};

struct SpotLight {
  Vec3 position, direction;  ///< direction: unit, the way the light goes
  Vec3 color;
  float reach;               ///< metres; 0: no spot this frame
  float cosOuter, cosInner;  ///< the cone's edge and where its full light begins
};

/// The light of a street lamp whose glowing head is at `head`, its arm reaching along the
/// unit `towardsRoad`.
PointLight streetLampLight(Vec3 head, Vec3 towardsRoad);

class LocalLights {
 public:
  void clear();
  void addPoint(const PointLight& light) { points_.push_back(light); }
  /// A car with its headlights on: the one the player drives (it has a vehicle controller)
  /// gets the cone; any other throws a pool of light on the road ahead of it.
  void addHeadlights(const GameObject& car, bool driven);
  /// Turns the cone into a pool of light on the road ahead, among the points (for shading
  /// without cones).
  void spotAsPool();
  /// Keeps the `count` point lights nearest to `focus`, nearest first.
  void keepNearest(Vec3 focus, size_t count);

  const std::vector<PointLight>& points() const { return points_; }
  const SpotLight& spot() const { return spot_; }

 private:
  std::vector<PointLight> points_;
  SpotLight spot_{};
};

}  // namespace curbside::render
