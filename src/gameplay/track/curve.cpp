/*
 * Sorts keys once on construction, so evaluate can find the pair around a time by binary search
 * and blend between them.
 */
#include "gameplay/track/curve.h"

#include <algorithm>
#include <cmath>

namespace curbside {

Curve::Curve(std::vector<CurveKey> keys, bool loop) : keys_(std::move(keys)), loop_(loop) {
  std::stable_sort(keys_.begin(), keys_.end(),
                   [](const CurveKey& a, const CurveKey& b) { return a.time < b.time; });
}

float Curve::evaluate(float time) const {
  if (keys_.empty()) return 0;
  const float first = keys_.front().time, last = keys_.back().time;
  // The second fmod brings times before the first key into range: with keys from 2 to 6, time 1
  // gives -1, then 3, and reads the curve at 5.
  if (loop_ && last > first)
    time = first + std::fmod(std::fmod(time - first, last - first) + (last - first), last - first);
  if (time <= first) return keys_.front().value;
  if (time >= last) return keys_.back().value;
  auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                               [](float t, const CurveKey& k) { return t < k.time; });
  auto prev = next - 1;
  const float span = next->time - prev->time;
  const float t = span > 0 ? (time - prev->time) / span : 0;
  return prev->value + (next->value - prev->value) * t;
}

}  // namespace curbside
