// The kinds of particle the window draws, and how each moves and looks. Each kind is one
// pool and one draw.
#pragma once

#include <array>

#include "render/particle_pool.h"

namespace curbside::render {

enum class EffectKind { Sparkle, Sparks, Smoke, Dust, Splash, Confetti, Flame };
inline constexpr int kEffectKinds = 7;

/// How a kind's sprite is shaped in the fragment shader.
enum class SpriteShape { Soft = 0, Star = 1, Flake = 2, Streak = 3 };

struct EffectKindLook {
  ParticleMotion motion;
  int capacity, lowCapacity;  ///< particles at most, at high and at low quality
  SpriteShape shape;
  bool additive;  ///< glows (adds light) rather than covers; unlit
};

constexpr EffectKindLook effectKindLook(EffectKind k) {
  switch (k) {
    case EffectKind::Sparkle:
      return {{{0, -1.5f, 0}, 0.6f, 0, 0.05f}, 256, 128, SpriteShape::Star, true};
    case EffectKind::Sparks:
      return {{{0, -9.8f, 0}, 0.6f, 0.35f, 0}, 512, 192, SpriteShape::Streak, true};
    case EffectKind::Smoke:
      return {{{0, 0.9f, 0}, 1.4f, 0, 0.25f}, 192, 64, SpriteShape::Soft, false};
    case EffectKind::Dust:
      return {{{0, 0.3f, 0}, 1.8f, 0, 0.2f}, 192, 64, SpriteShape::Soft, false};
    case EffectKind::Splash:
      return {{{0, -9.8f, 0}, 0.3f, 0, 0}, 512, 192, SpriteShape::Soft, false};
    case EffectKind::Confetti:
      return {{{0, -2.5f, 0}, 1.6f, 0.1f, 0}, 400, 160, SpriteShape::Flake, false};
    case EffectKind::Flame:
      return {{{0, 0.6f, 0}, 3.0f, 0, 0.1f}, 256, 96, SpriteShape::Soft, true};
  }
  return {};
}

}  // namespace curbside::render
