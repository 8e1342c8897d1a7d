// How much the renderer spends on a frame: the knobs a quality setting turns. High is the
// default; low keeps a two-core machine smooth under a software renderer.
#pragma once

#include <optional>
#include <string_view>

namespace curbside::render {

enum class Quality { Low, High };

struct QualityKnobs {
  bool shadows;
  int shadowMapSize;     ///< texels along a side
  float shadowDistance;  ///< metres from the camera that receive shadows
  int msaaSamples;       ///< asked of the window's context; 0 for none
  bool detailedShading;  ///< specular highlight, terrain noise, clouds
};

constexpr QualityKnobs knobsFor(Quality q) {
  return q == Quality::High ? QualityKnobs{true, 1024, 70, 4, true}
                            : QualityKnobs{false, 1024, 60, 0, false};
}

/// "low" or "high"; nothing for anything else.
constexpr std::optional<Quality> parseQuality(std::string_view name) {
  if (name == "low") return Quality::Low;
  if (name == "high") return Quality::High;
  return std::nullopt;
}

}  // namespace curbside::render
