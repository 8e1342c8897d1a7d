/*
 * Turns wheel contacts into strips of quads, kept in a fixed ring where new marks overwrite the
 * oldest. Each track remembers its last edge, so consecutive quads join without gaps. Age is
 * measured against a shared clock, and expired quads stay in the ring but are skipped when
 * counting or drawing.
 */
#include "render/skid_marks.h"

#include <algorithm>

namespace curbside::render {

namespace {

// A new quad once the wheel has moved this far; a jump further (a respawn) starts a new strip.
constexpr float kStep = 0.35f, kJump = 4;
constexpr float kFadeFor = 5;  // the last seconds of a mark's life

}  // namespace

// At least one slot, since the ring index is taken modulo the size.
SkidMarks::SkidMarks(int capacity) : quads_(size_t(std::max(capacity, 1))) {}

// With 2 seconds of life left and strength 0.5, the result is 0.5 × 2/5 = 0.2.
float SkidMarks::fade(float age, float strength) {
  if (age < 0 || age >= kLife) return 0;
  return std::clamp(strength, 0.0f, 1.0f) * std::min(1.0f, (kLife - age) / kFadeFor);
}

void SkidMarks::mark(int track, Vec3 contact, Vec3 side, float strength) {
  if (track < 0 || track >= kTracks) return;
  Track& t = tracks_[size_t(track)];
  const Vec3 half = side * (kWidth / 2);
  const float moved = glm::length(contact - t.centre);
  // The first contact only records an edge; a quad needs a second one.
  if (!t.down || moved > kJump) {
    t = {true, contact, contact - half, contact + half};
    return;
  }
  // The stored centre stays put, so short moves add up over several calls until they reach a step.
  if (moved < kStep) return;
  const Vec3 left = contact - half, right = contact + half;
  quads_[next_] = {{t.left, t.right, right, left}, strength, clock_};
  next_ = (next_ + 1) % quads_.size();
  used_ = std::min(used_ + 1, quads_.size());
  t.centre = contact;
  t.left = left;
  t.right = right;
}

void SkidMarks::lift(int track) {
  if (track >= 0 && track < kTracks) tracks_[size_t(track)].down = false;
}

void SkidMarks::clear() {
  next_ = used_ = 0;
  tracks_.fill({});
}

int SkidMarks::liveCount() const {
  int n = 0;
  for (size_t i = 0; i < used_; ++i) n += fade(clock_ - quads_[i].born, quads_[i].strength) > 0;
  return n;
}

int SkidMarks::vertices(std::span<SkidVertex> out) const {
  size_t n = 0;
  // Stops before a quad that would not fit whole: room for 20 vertices takes 3 quads, or 18
  // vertices.
  for (size_t i = 0; i < used_ && n + 6 <= out.size(); ++i) {
    const Quad& q = quads_[i];
    const float s = fade(clock_ - q.born, q.strength);
    if (s <= 0) continue;
    for (int c : {0, 1, 2, 0, 2, 3}) out[n++] = {q.corners[c], s};
  }
  return int(n);
}

}  // namespace curbside::render
