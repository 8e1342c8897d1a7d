#include "render/scene_lighting.h"

#include <cmath>

#include "render/world_mission.h"

namespace curbside::render {

namespace {

constexpr Vec3 kFallbackSunEuler{50, -30, 0};  // a scene without a light object

/// The way the light travels from a sun `elevation` degrees above the horizon, shining
/// towards `heading` (0: +z).
Vec3 sunFrom(float elevation, float heading) {
  return glm::normalize(eulerDeg(elevation, heading, 0) * kForward);
}

/// −1 … 1 from the seed, so each level's sun stands a little differently.
float seedSpread(uint32_t seed) {
  seed ^= seed >> 15;
  seed *= 0x2c1b3c6du;
  seed ^= seed >> 12;
  return float(seed % 2001u) / 1000.0f - 1.0f;
}

Vec3 mixed(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }

SceneLighting dusk(Vec3 sunDirection) {
  SceneLighting l;
  l.sunDirection = sunDirection;
  l.sunColor = toLinear({1.0f, 0.62f, 0.36f}) * 2.3f;
  l.skyAmbient = toLinear({0.6f, 0.52f, 0.72f}) * 0.6f;
  l.groundAmbient = toLinear({0.5f, 0.34f, 0.28f}) * 0.4f;
  l.zenith = toLinear({0.22f, 0.26f, 0.52f});
  l.horizon = toLinear({0.98f, 0.62f, 0.46f});
  l.fogStart = 90;
  l.fogEnd = 440;
  l.discColor = toLinear({1.0f, 0.8f, 0.5f}) * 3.0f;
  l.sunGlow = 0.55f;
  l.cloudColor = toLinear({0.92f, 0.56f, 0.52f});
  l.lightsOn = true;
  return l;
}

SceneLighting night(Vec3 moonDirection) {
  SceneLighting l;
  l.sunDirection = moonDirection;
  l.sunColor = toLinear({0.55f, 0.66f, 0.95f}) * 0.4f;
  l.skyAmbient = toLinear({0.3f, 0.38f, 0.62f}) * 0.24f;
  l.groundAmbient = toLinear({0.14f, 0.13f, 0.16f}) * 0.12f;
  l.zenith = toLinear({0.012f, 0.02f, 0.07f});
  l.horizon = toLinear({0.07f, 0.09f, 0.17f});
  l.fogStart = 30;
  l.fogEnd = 210;
  l.discColor = toLinear({0.92f, 0.94f, 1.0f}) * 1.1f;
  l.sunGlow = 0.05f;
  l.cloudColor = toLinear({0.1f, 0.12f, 0.19f});
  l.stars = 1;
  l.lightsOn = true;
  return l;
}

/// The land's air: a desert's dry haze, a city's grey one, a lake's clear blue.
void tintForTheme(SceneLighting& l, LevelTheme theme, TimeOfDay time) {
  const float strength = time == TimeOfDay::Night ? 0.3f : 1.0f;
  switch (theme) {
    case LevelTheme::Desert:
      l.horizon = mixed(l.horizon, toLinear({0.96f, 0.84f, 0.66f}) * (strength * 0.9f + 0.1f),
                        0.3f * strength);
      l.sunColor *= 1.08f;
      l.fogStart *= 1.2f;
      l.fogEnd *= 1.15f;
      break;
    case LevelTheme::City:
      l.horizon = mixed(l.horizon, Vec3{l.horizon.x + l.horizon.y + l.horizon.z} / 3.0f, 0.3f);
      l.fogStart *= 0.85f;
      l.fogEnd *= 0.9f;
      break;
    case LevelTheme::Lake:
      l.zenith = mixed(l.zenith, l.zenith * Vec3{0.85f, 0.95f, 1.15f}, strength);
      break;
    case LevelTheme::Grass:
      break;
  }
}

}  // namespace

Vec3 toLinear(Vec3 c) { return {std::pow(c.x, 2.2f), std::pow(c.y, 2.2f), std::pow(c.z, 2.2f)}; }

SceneLighting daylight(Vec3 sunDirection) {
  SceneLighting l;
  l.sunDirection = glm::normalize(sunDirection);
  l.sunColor = toLinear({1.0f, 0.96f, 0.88f}) * 2.6f;
  l.skyAmbient = toLinear({0.62f, 0.74f, 0.92f}) * 0.9f;
  l.groundAmbient = toLinear({0.5f, 0.46f, 0.38f}) * 0.6f;
  l.zenith = toLinear({0.28f, 0.5f, 0.86f});
  l.horizon = toLinear({0.7f, 0.82f, 0.95f});
  l.fogStart = 120;
  l.fogEnd = 520;
  l.discColor = l.sunColor * 1.4f;
  l.cloudColor = mixed(l.horizon, Vec3{1, 1, 1}, 0.7f);
  return l;
}

SceneLighting levelLighting(LevelTheme theme, TimeOfDay time, uint32_t seed) {
  // Each time of day has its sun's height and side; the seed turns it a little per level.
  // Noon's sun stands behind a car setting off along +z, lighting what it drives towards;
  // dusk's sun and the moon stand ahead and low, where the player sees them.
  const float spread = seedSpread(seed);
  SceneLighting l;
  switch (time) {
    case TimeOfDay::Day:
      l = daylight(sunFrom(52 + 8 * spread, -30 + 35 * spread));
      break;
    case TimeOfDay::Dusk:
      l = dusk(sunFrom(9 + 2 * spread, 150 + 30 * spread));
      break;
    case TimeOfDay::Night:
      l = night(sunFrom(21 + 4 * spread, 165 + 40 * spread));
      break;
  }
  tintForTheme(l, theme, time);
  if (time == TimeOfDay::Day) l.cloudColor = mixed(l.horizon, Vec3{1, 1, 1}, 0.7f);
  return l;
}

SceneLighting sceneLighting(const Engine& engine, const LevelLook* look) {
  if (look) return levelLighting(look->theme, look->timeOfDay, look->seed);
  if (const std::optional<MissionLook> mission = shownMission(engine))
    return levelLighting(mission->theme, mission->timeOfDay, mission->seed);
  const GameObject* light = engine.find("Directional Light");
  return daylight(light ? light->forward() : eulerDeg(kFallbackSunEuler) * kForward);
}

}  // namespace curbside::render
