// The light of a scene. A level's comes from its look (time of day, theme, seed): a clear
// noon, a low warm dusk sun under an orange sky, or a dark blue night with a faint moon and
// stars, where headlights and street lamps come on. Scenes without a look (menus, the garage)
// keep daylight with the sun of their "Directional Light" object (its forward is the way the
// light travels). Colours are linear.
#pragma once

#include "engine/engine.h"
#include "gameplay/track/level_look.h"

namespace curbside::render {

struct SceneLighting {
  Vec3 sunDirection;  ///< unit, the way the sunlight (or moonlight) travels
  Vec3 sunColor;
  Vec3 skyAmbient, groundAmbient;
  Vec3 zenith, horizon;    ///< the sky's gradient; the fog takes the horizon's colour
  float fogStart, fogEnd;  ///< metres from the camera
  Vec3 discColor;          ///< the sun's or the moon's disc in the sky
  float sunGlow = 0;       ///< the wide glow around a low sun, 0 for none
  Vec3 cloudColor;
  float stars = 0;        ///< 0 none … 1 a clear night's
  bool lightsOn = false;  ///< headlights and street lamps are on
};

/// Daylight with the sun travelling along `sunDirection`.
SceneLighting daylight(Vec3 sunDirection);
/// A level's light from its look.
SceneLighting levelLighting(LevelTheme theme, TimeOfDay time, uint32_t seed);
/// The scene's light: its level's when it has a look, a parking mission's by its play mode,
/// else daylight with its sun object.
SceneLighting sceneLighting(const Engine& engine, const LevelLook* look);

/// sRGB to linear light, per channel.
Vec3 toLinear(Vec3 srgb);

}  // namespace curbside::render
