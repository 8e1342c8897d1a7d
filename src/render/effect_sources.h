// What of the scene the window's effects watch: the cars, the coins, the water, the road
// boxes and the land, and the level's theme. Found in one pass over the scene every little
// while rather than each frame; the objects are kept by handle, so one that is gone is
// simply skipped.
#pragma once

#include <optional>
#include <vector>

#include "engine/engine.h"
#include "gameplay/track/level_look.h"

namespace curbside::render {

struct WatchedCar {
  Ref<GameObject> object;
  Vec3 lastVelocity{0, 0, 0};
  float seenImpact = 0;  ///< the crash impact already shown
  bool inWater = false;
  bool found = true;  ///< seen in the last look over the scene
};

struct WatchedCoin {
  Ref<GameObject> object;
  Vec3 position{0, 0, 0};
};

class EffectSources {
 public:
  /// Looks over the scene again when `dt` brings the next look due (at once after forget()).
  void refreshIfDue(const Engine& engine, float dt);
  /// A new scene: nothing known until the next look.
  void forget();

  std::vector<WatchedCar>& cars() { return cars_; }
  std::vector<WatchedCoin>& coins() { return coins_; }
  LevelTheme theme() const { return theme_; }

  /// The top of the road box under `p` (its footprint holds p), the highest one not far
  /// above p; nothing off the roads.
  std::optional<float> roadTopUnder(Vec3 p) const;
  /// Whether the scene has road boxes; without, its ground is what the cars drive on.
  bool hasRoads() const { return !roads_.empty(); }
  /// Whether the roads found at the last look have all been hidden or removed since (the
  /// level put away at its end).
  bool roadsGone() const;
  /// The level's land height, when it has land.
  std::optional<float> landHeight() const { return land_; }
  /// The water surface's height when `p` is in (or just above) water.
  std::optional<float> waterSurfaceAt(Vec3 p) const;

 private:
  void refresh(const Engine& engine);

  std::vector<WatchedCar> cars_;
  std::vector<WatchedCoin> coins_;
  std::vector<Ref<GameObject>> roads_, water_;
  std::optional<float> land_;
  LevelTheme theme_ = LevelTheme::Grass;
  float untilRefresh_ = 0;
};

}  // namespace curbside::render
