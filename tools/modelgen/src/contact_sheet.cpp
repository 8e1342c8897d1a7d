/*
 * Builds one RGB image from many: contactSheet sizes the grid from the first tile, copies each
 * picture in row by row and has drawText write its name in the strip below. The text arrives as
 * rectangles, which fillRect paints pixel by pixel.
 */
#include "contact_sheet.h"

#include <stb_easy_font.h>

#include <algorithm>

namespace modelgen {

namespace {
constexpr int kLabelHeight = 22;
constexpr int kTextScale = 2;

// The upper bounds are exclusive, and the clamping cuts off text that runs past the sheet's edge.
void fillRect(Image& img, int x0, int y0, int x1, int y1, uint8_t shade) {
  for (int y = std::max(0, y0); y < std::min(img.height, y1); ++y)
    for (int x = std::max(0, x0); x < std::min(img.width, x1); ++x)
      for (int k = 0; k < 3; ++k) img.rgb[(size_t(y) * img.width + x) * 3 + k] = shade;
}

void drawText(Image& img, int x, int y, const std::string& text) {
  static char buffer[60000];
  int quads =
      stb_easy_font_print(0, 0, const_cast<char*>(text.c_str()), nullptr, buffer, sizeof buffer);
  const float* v = reinterpret_cast<const float*>(buffer);
  for (int q = 0; q < quads; ++q, v += 16) {  // four vertices of x, y, z, colour
    // Opposite corners are enough for an upright rectangle: vertex 0 starts at float 0 and vertex
    // 2 at float 8.
    int qx0 = int(v[0]), qy0 = int(v[1]), qx1 = int(v[8]), qy1 = int(v[9]);
    fillRect(img, x + qx0 * kTextScale, y + qy0 * kTextScale, x + qx1 * kTextScale,
             y + qy1 * kTextScale, 40);
  }
}
}  // namespace

// Tiles are expected to be square and of one size, since the copy does not clip, and columns must
// be above zero.
Image contactSheet(const std::vector<std::pair<std::string, Image>>& tiles, int columns) {
  if (tiles.empty()) return {};
  int tile = tiles[0].second.width;
  // Rounds up so that a part-filled row counts: 7 tiles in 3 columns give (7 + 2) / 3 = 3 rows.
  int rows = int((tiles.size() + columns - 1) / columns);
  Image sheet{columns * tile, rows * (tile + kLabelHeight), {}};
  sheet.rgb.assign(size_t(sheet.width) * sheet.height * 3, 250);
  for (size_t i = 0; i < tiles.size(); ++i) {
    int ox = int(i % columns) * tile, oy = int(i / columns) * (tile + kLabelHeight);
    const Image& t = tiles[i].second;
    for (int y = 0; y < t.height; ++y)
      std::copy_n(&t.rgb[size_t(y) * t.width * 3], t.width * 3,
                  &sheet.rgb[(size_t(oy + y) * sheet.width + ox) * 3]);
    drawText(sheet, ox + 6, oy + tile + 4, tiles[i].first);
  }
  return sheet;
}

}  // namespace modelgen
