// A small software rasteriser that draws a checked model from three-quarters front, so each
// model can be looked at without a window or a GPU.
#pragma once

#include <cstdint>
#include <vector>

#include "glb_reader.h"

namespace modelgen {

struct Image {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;  ///< sRGB, row by row from the top
};

/// The model lit by a sun and sky, framed to fit a square of `size` pixels, anti-aliased.
Image renderPreview(const LoadedModel& model, int size);
/// Writes `image` as a PNG; throws std::runtime_error on failure.
void writePng(const Image& image, const std::string& path);

}  // namespace modelgen
