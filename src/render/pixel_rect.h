// A rectangle in window pixels, 0,0 top-left, and the few tests on it the layout needs.
#pragma once

#include <algorithm>

#include "base/math.h"

namespace curbside::render {

struct PixelRect {
  float x = 0, y = 0, w = 0, h = 0;
  bool contains(Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
  Vec2 centre() const { return {x + w / 2, y + h / 2}; }
  float right() const { return x + w; }
  float bottom() const { return y + h; }
  /// They share some area (touching edges do not count).
  bool overlaps(const PixelRect& o) const {
    return x < o.right() && o.x < right() && y < o.bottom() && o.y < bottom();
  }
  /// The smallest rectangle holding both.
  PixelRect unite(const PixelRect& o) const {
    const float l = std::min(x, o.x), t = std::min(y, o.y);
    return {l, t, std::max(right(), o.right()) - l, std::max(bottom(), o.bottom()) - t};
  }
  bool operator==(const PixelRect&) const = default;
};

}  // namespace curbside::render
