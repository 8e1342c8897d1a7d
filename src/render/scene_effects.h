// The effects of play in the window, on the render clock: a sparkle where a coin is taken,
// sparks and a camera shake on a hard contact, tyre smoke and skid marks while the tyres
// slide, dust off the road (or on a desert), a splash in water, confetti at the finish and
// a flame from the exhaust while boosting; and the view widening with speed. They learn of
// events from the same trace lines the sounds play on, and read the scene for the rest;
// they change nothing in it, so a headless run is the same with or without them.
#pragma once

#include <array>
#include <random>
#include <string_view>

#include "engine/engine.h"
#include "render/camera_feel.h"
#include "render/effect_kinds.h"
#include "render/effect_sources.h"
#include "render/particle_pool.h"
#include "render/render_quality.h"
#include "render/skid_marks.h"

namespace curbside::render {

class SceneEffects {
 public:
  explicit SceneEffects(Quality quality = Quality::High);

  /// A trace line of the attached engine.
  void onTrace(std::string_view kind, std::string_view text);
  /// `dt` seconds of the render clock after a frame of `engine`; frozen while it is paused.
  void update(const Engine& engine, float dt);
  /// A new engine or scene: every effect gone.
  void reset();
  void setQuality(Quality quality);

  const ParticlePool& pool(EffectKind k) const { return pools_[size_t(k)]; }
  const SkidMarks& skidMarks() const { return skids_; }
  const CameraFeel& cameraFeel() const { return feel_; }

 private:
  struct Wheel {
    Vec3 contact;
    bool grounded;
    float surface;  // the height of what it rolls on
    bool offRoad;
  };
  ParticlePool& poolOf(EffectKind k) { return pools_[size_t(k)]; }
  void updateCar(WatchedCar& car, float dt);
  void wheels(const GameObject& car, std::array<Wheel, 4>& out) const;
  /// The player's car, or any car; null without one.
  const GameObject* player();
  void takeCoins(Vec3 carVelocity);
  void sparks(const GameObject& car, Vec3 velocityChange, float impact);
  /// `count` drops, already scaled for the quality.
  void splash(Vec3 at, Vec3 carVelocity, int count);
  void confetti(Vec3 at);
  void flame(const GameObject& car, Vec3 velocity, float dt, float strength);
  /// How many of `perSecond` fall in `dt`, the fractions carried per kind.
  int due(EffectKind k, float perSecond, float dt);
  float random(float from, float to);
  Vec3 randomDirection();

  std::array<ParticlePool, kEffectKinds> pools_;
  std::array<float, kEffectKinds> carry_{};
  SkidMarks skids_;
  CameraFeel feel_;
  EffectSources sources_;
  std::minstd_rand rng_{20261225};
  float density_ = 1;  // share of the particles emitted at this quality
  bool coinTaken_ = false, crashed_ = false, finished_ = false, boosted_ = false;
  float boostLeft_ = 0;
};

}  // namespace curbside::render
