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
  int lamps;             ///< point lights lit after dark, the nearest to where the camera looks
  /// Of the window, per axis, at which the 3D scene is drawn and then scaled up under the
  /// HUD (which stays at the window's resolution): a software renderer's cost is per pixel.
  /// A multisampled window (only a graphics card's) keeps the scene at its own size.
  float sceneScale;
};

constexpr QualityKnobs knobsFor(Quality q) {
  return q == Quality::High ? QualityKnobs{true, 1024, 70, 4, true, 4, 2 / 3.0f}
                            : QualityKnobs{false, 1024, 60, 0, false, 2, 2 / 3.0f};
}

/// What the game's device settings allow (the ad manager lowers them on small devices).
struct DeviceLimits {
  int textureLimit = 0;  ///< each step halves texture sizes
  int pixelLights = 4;   ///< lights shaded per pixel; the rest light nothing
  bool operator==(const DeviceLimits&) const = default;
};

/// The knobs of `q` within `limits`: the shadow map, the renderer's one texture, halved per
/// step of the texture limit, down to 256 texels; no more lamps than the device's pixel
/// lights.
constexpr QualityKnobs knobsFor(Quality q, DeviceLimits limits) {
  QualityKnobs k = knobsFor(q);
  for (int i = 0; i < limits.textureLimit && k.shadowMapSize > 256; ++i) k.shadowMapSize /= 2;
  if (limits.pixelLights < k.lamps) k.lamps = limits.pixelLights < 0 ? 0 : limits.pixelLights;
  return k;
}

/// "low" or "high"; nothing for anything else.
constexpr std::optional<Quality> parseQuality(std::string_view name) {
  if (name == "low") return Quality::Low;
  if (name == "high") return Quality::High;
  return std::nullopt;
}

}  // namespace curbside::render
