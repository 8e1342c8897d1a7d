// A small keyframe curve: values at times, linear between keys, held flat before the first
// and after the last key (or repeated, when it loops).
#pragma once

#include <vector>

namespace curbside {

struct CurveKey {
  float time = 0;
  float value = 0;
};

class Curve {
 public:
  Curve() = default;
  /// Keys in any order; they are sorted by time.
  explicit Curve(std::vector<CurveKey> keys, bool loop = false);
  float evaluate(float time) const;
  const std::vector<CurveKey>& keys() const { return keys_; }
  bool loops() const { return loop_; }

 private:
  std::vector<CurveKey> keys_;
  bool loop_ = false;
};

}  // namespace curbside
