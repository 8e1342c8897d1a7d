// The light of a scene: the sun from the scene's "Directional Light" object (its forward is
// the way the light travels), the sky and ambient colours and the fog. Colours are linear.
#pragma once

#include "engine/engine.h"

namespace curbside::render {

struct SceneLighting {
  Vec3 sunDirection;  ///< unit, the way the sunlight travels
  Vec3 sunColor;
  Vec3 skyAmbient, groundAmbient;
  Vec3 zenith, horizon;    ///< the sky's gradient; the fog takes the horizon's colour
  float fogStart, fogEnd;  ///< metres from the camera
};

/// Daylight with the scene's sun, or a default sun when it has no light object.
SceneLighting sceneLighting(const Engine& engine);

/// sRGB to linear light, per channel.
Vec3 toLinear(Vec3 srgb);

}  // namespace curbside::render
