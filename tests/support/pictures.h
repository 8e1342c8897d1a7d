// What the window tests read off a picture of the screen: a pixel by its place, the share of
// a region whose colour passes a test, and how many colours it holds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <set>
#include <vector>

namespace curbside::testing {

struct Picture {
  int w = 0, h = 0;
  std::vector<uint8_t> rgba;  ///< rows from the top
  const uint8_t* at(int x, int y) const { return &rgba[(size_t(y) * w + x) * 4]; }
};

/// Columns x0..x1 and rows y0..y1, the far edges left out.
struct Rect {
  int x0, y0, x1, y1;
};

/// Share of the pixels in `r` for which `test(r, g, b)` holds.
template <class F>
double share(const Picture& p, Rect r, F test) {
  int hits = 0, all = 0;
  for (int y = r.y0; y < r.y1; ++y)
    for (int x = r.x0; x < r.x1; ++x, ++all) {
      const uint8_t* c = p.at(x, y);
      hits += test(int(c[0]), int(c[1]), int(c[2]));
    }
  return all ? double(hits) / all : 0;
}

/// How many colours (5 bits a channel) a sample of the pixels holds: a blank or flat
/// picture has few.
inline size_t coloursIn(const Picture& p) {
  std::set<int> colours;
  for (size_t i = 0; i < p.rgba.size(); i += 4 * 97)
    colours.insert((p.rgba[i] >> 3) << 10 | (p.rgba[i + 1] >> 3) << 5 | (p.rgba[i + 2] >> 3));
  return colours.size();
}

}  // namespace curbside::testing
