/*
 * Steps a packed array of particles whose live ones sit in front of count_. New ones are appended
 * there, the update ages, moves and bounces them and closes gaps, and sprites() turns each live
 * one into centre, faded colour and turn without changing it.
 */
#include "render/particle_pool.h"

#include <algorithm>
#include <cmath>

namespace curbside::render {

ParticlePool::ParticlePool(int capacity, ParticleMotion motion)
    : particles_(size_t(std::max(capacity, 0))), motion_(motion) {}

bool ParticlePool::emit(const Particle& p) {
  // Written as !(life > 0) so that a NaN life is refused too; sprites() divides by it.
  if (count_ >= particles_.size() || !(p.life > 0)) return false;
  particles_[count_] = p;
  particles_[count_].age = 0;
  ++count_;
  return true;
}

void ParticlePool::update(float dt) {
  if (dt <= 0) return;
  // Drag 2 over 0.1 s keeps 0.8 of the velocity; past 0.5 s the clamp stops it from turning
  // negative and reversing the motion.
  const float keep = std::max(0.0f, 1 - motion_.drag * dt);
  size_t i = 0;
  while (i < count_) {
    Particle& p = particles_[i];
    p.age += dt;
    if (p.age >= p.life) {
      // The last live one takes its place: order does not matter, the pool stays packed.
      p = particles_[--count_];
      // No ++i: the particle just moved into this slot still needs its own step.
      continue;
    }
    p.velocity = (p.velocity + motion_.gravity * dt) * keep;
    p.position += p.velocity * dt;
    if (p.position.y < p.floor) {
      p.position.y = p.floor;
      p.velocity.y = std::abs(p.velocity.y) * motion_.bounce;
      p.velocity.x *= 0.5f;  // scrapes along the ground
      p.velocity.z *= 0.5f;
    }
    ++i;
  }
}

// With fadeIn 0.2, a share of 0.1 gives 0.5, 0.2 gives 1 and 0.6 gives 0.5 again. A fadeIn of 1 or
// more has no fading out, which avoids dividing by zero.
float particleFade(float share, float fadeIn) {
  share = std::clamp(share, 0.0f, 1.0f);
  if (fadeIn > 0 && share < fadeIn) return share / fadeIn;
  return fadeIn >= 1 ? 1 : (1 - share) / (1 - fadeIn);
}

int ParticlePool::sprites(std::span<Sprite> out) const {
  const size_t n = std::min(count_, out.size());
  for (size_t i = 0; i < n; ++i) {
    const Particle& p = particles_[i];
    const float share = p.age / p.life;
    const float size = std::max(0.0f, p.size + p.grow * p.age);
    out[i] = {{p.position, size},
              {p.color.r, p.color.g, p.color.b, p.color.a * particleFade(share, motion_.fadeIn)},
              {p.velocity, p.spin * p.age}};
  }
  return int(n);
}

}  // namespace curbside::render
