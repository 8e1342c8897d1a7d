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

/// Where the preview camera looks from, towards the model's centre.
inline const vec3 kFrontView{0.75f, 0.45f, 1.0f};  // front, the model's left, above
inline const vec3 kRearView{-0.75f, 0.45f, -1.0f};
inline const vec3 kSideView{1.0f, 0.15f, 0.0f};

/// The model lit by a sun and sky, seen from `from`, framed to fit a square of `size`
/// pixels, anti-aliased.
Image renderPreview(const LoadedModel& model, int size, vec3 from = kFrontView);
/// Writes `image` as a PNG; throws std::runtime_error on failure.
void writePng(const Image& image, const std::string& path);

}  // namespace modelgen
