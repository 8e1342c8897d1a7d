// A fixed-size pool of particles of one kind, simulated on the CPU: each lives its span and
// is gone, moved by its velocity, the kind's gravity and drag, and bounced off the height it
// was given as its floor. A full pool refuses new particles rather than growing, so a burst
// never allocates in a frame.
#pragma once

#include <cstddef>
#include <glm/vec4.hpp>
#include <span>
#include <vector>

#include "base/math.h"

namespace curbside::render {

struct Particle {
  Vec3 position{0, 0, 0}, velocity{0, 0, 0};
  Color color{1, 1, 1, 1};  ///< sRGB; alpha is the strength at its fullest
  float size = 0.2f;        ///< metres across at birth
  float grow = 0;           ///< metres across gained per second (negative: shrinks)
  float life = 1;           ///< seconds
  float floor = -1e9f;      ///< the height it cannot fall below
  float spin = 0;           ///< radians per second, for kinds drawn turned
  float age = 0;
};

/// How one kind moves.
struct ParticleMotion {
  Vec3 gravity{0, 0, 0};  ///< m/s²; a rising smoke has it upwards
  float drag = 0;         ///< share of the velocity lost per second
  float bounce = 0;       ///< share of the falling speed kept on hitting the floor
  float fadeIn = 0;       ///< share of the life spent fading in
};

/// What the renderer draws of one particle: centre and width, colour with its faded alpha,
/// and the velocity with the turn (a streak follows the one, a flake the other).
struct Sprite {
  glm::vec4 centreSize;
  glm::vec4 color;
  glm::vec4 velocityTurn;
};

class ParticlePool {
 public:
  ParticlePool(int capacity, ParticleMotion motion);

  /// Adds a particle; false, and nothing added, when the pool is full or its life is over.
  bool emit(const Particle& p);
  /// Moves and ages every particle by `dt` seconds; those past their life are removed.
  void update(float dt);
  void clear() { count_ = 0; }

  int size() const { return int(count_); }
  int capacity() const { return int(particles_.size()); }
  std::span<const Particle> live() const { return {particles_.data(), count_}; }
  /// Writes the live particles' sprites into `out` (which holds at least capacity()); returns
  /// how many.
  int sprites(std::span<Sprite> out) const;
  const ParticleMotion& motion() const { return motion_; }

 private:
  std::vector<Particle> particles_;  // the first count_ are alive
  size_t count_ = 0;
  ParticleMotion motion_;
};

/// The strength (0..1) of a particle `share` of the way through its life, fading in over
/// `fadeIn` of it and out over the rest.
float particleFade(float share, float fadeIn);

}  // namespace curbside::render
