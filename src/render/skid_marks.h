// Skid marks: each sliding wheel lays a strip of quads along its track; the strips stay on
// the road for a while and fade. The quads live in a ring of fixed size, so the oldest
// marks give way to new ones and a long drift never allocates.
#pragma once

#include <array>
#include <span>
#include <vector>

#include "base/math.h"

namespace curbside::render {

/// One corner of a drawn mark: where, and how dark (0..1).
struct SkidVertex {
  Vec3 position;
  float strength;
};

class SkidMarks {
 public:
  static constexpr int kTracks = 16;  ///< wheels that can mark at once (four cars)
  static constexpr float kLife = 20;  ///< seconds a mark stays, its last few fading
  static constexpr float kWidth = 0.25f;

  explicit SkidMarks(int capacity);

  /// Wheel `track` touches the road at `contact`, sliding with `strength` (0..1); `side` is
  /// the car's right. A track that was lifted starts afresh here.
  void mark(int track, Vec3 contact, Vec3 side, float strength);
  /// The wheel stopped sliding (or left the ground): its next mark starts a new strip.
  void lift(int track);
  /// Ages the marks by `dt` seconds.
  void update(float dt) { clock_ += dt; }
  void clear();

  /// Quads not yet faded away.
  int liveCount() const;
  int capacity() const { return int(quads_.size()); }
  /// Two triangles per live quad into `out` (which holds at least 6 × capacity()); returns
  /// the vertices written.
  int vertices(std::span<SkidVertex> out) const;

  /// A mark's darkness `age` seconds after it was laid at `strength`.
  static float fade(float age, float strength);

 private:
  struct Quad {
    Vec3 corners[4];  // from left, from right, to right, to left
    float strength;
    float born;
  };
  struct Track {
    bool down = false;
    Vec3 centre{0, 0, 0}, left{0, 0, 0}, right{0, 0, 0};
  };
  std::vector<Quad> quads_;
  size_t next_ = 0, used_ = 0;
  std::array<Track, kTracks> tracks_{};
  float clock_ = 0;
};

}  // namespace curbside::render
