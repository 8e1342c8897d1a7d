// The light a level gets from its look: day, dusk and night in each theme, the sun turned a
// little by the seed, and the lights that come on after dark.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "render/scene_lighting.h"

namespace curbside::render {
namespace {

float brightness(Vec3 c) { return 0.2126f * c.x + 0.7152f * c.y + 0.0722f * c.z; }
/// Degrees above the horizon of the sun whose light travels along `d`.
float elevation(Vec3 d) { return glm::degrees(std::asin(-d.y)); }

constexpr LevelTheme kThemes[] = {LevelTheme::Grass, LevelTheme::City, LevelTheme::Lake,
                                  LevelTheme::Desert};

SceneLighting lit(LevelTheme theme, TimeOfDay time, uint32_t seed = 7) {
  return levelLighting(theme, time, seed);
}

TEST(LevelLightTest, NightIsDarkerThanDuskAndDuskThanDayInEveryTheme) {
  for (LevelTheme theme : kThemes) {
    const SceneLighting day = lit(theme, TimeOfDay::Day), dusk = lit(theme, TimeOfDay::Dusk),
                        night = lit(theme, TimeOfDay::Night);
    const auto sees = [](const SceneLighting& l) {  // what a face turned to the sun gets
      return brightness(l.sunColor) + brightness(l.skyAmbient);
    };
    EXPECT_GT(sees(day), sees(dusk)) << themeName(theme);
    EXPECT_GT(sees(dusk), 3 * sees(night)) << themeName(theme);
    EXPECT_GT(brightness(day.zenith), brightness(dusk.zenith)) << themeName(theme);
    EXPECT_GT(brightness(dusk.zenith), brightness(night.zenith)) << themeName(theme);
    // Night's fog closes in, into a dark horizon.
    EXPECT_LT(night.fogEnd, day.fogEnd) << themeName(theme);
    EXPECT_LT(brightness(night.horizon), 0.05f) << themeName(theme);
    // A dusk horizon is warm: more red than blue.
    EXPECT_GT(dusk.horizon.x, dusk.horizon.z * 1.5f) << themeName(theme);
  }
}

TEST(LevelLightTest, EachTimeOfDayKeepsItsSunHeightWhateverTheSeedTurnsIt) {
  const struct {
    TimeOfDay time;
    float lowest, highest;  // degrees above the horizon
    bool lightsOn, stars;
  } cases[] = {
      {TimeOfDay::Day, 40, 65, false, false},
      {TimeOfDay::Dusk, 4, 13, true, false},   // low: long shadows
      {TimeOfDay::Night, 12, 30, true, true},  // low enough to be seen
  };
  for (const auto& c : cases) {
    // Headings measured from the first seed's, so that none wraps round past ±180°.
    std::optional<float> firstHeading;
    float leastHeading = 0, mostHeading = 0;
    for (uint32_t seed : {0u, 1u, 99u, 2166136261u, 0xdeadbeefu, 123456789u}) {
      const SceneLighting l = lit(LevelTheme::Grass, c.time, seed);
      EXPECT_NEAR(glm::length(l.sunDirection), 1, 1e-4f);
      EXPECT_GE(elevation(l.sunDirection), c.lowest) << timeOfDayName(c.time) << " seed " << seed;
      EXPECT_LE(elevation(l.sunDirection), c.highest) << timeOfDayName(c.time) << " seed " << seed;
      EXPECT_EQ(l.lightsOn, c.lightsOn) << timeOfDayName(c.time);
      EXPECT_EQ(l.stars > 0, c.stars) << timeOfDayName(c.time);
      const float heading = glm::degrees(std::atan2(l.sunDirection.x, l.sunDirection.z));
      if (!firstHeading) firstHeading = heading;
      const float turn = std::remainder(heading - *firstHeading, 360.0f);
      leastHeading = std::min(leastHeading, turn);
      mostHeading = std::max(mostHeading, turn);
    }
    // Levels do not all look alike, but the sun only turns a little.
    EXPECT_GT(mostHeading - leastHeading, 10) << timeOfDayName(c.time);
    EXPECT_LT(mostHeading - leastHeading, 90) << timeOfDayName(c.time);
  }
  // One level's light is the same on every launch.
  const SceneLighting a = lit(LevelTheme::Lake, TimeOfDay::Dusk, 42),
                      b = lit(LevelTheme::Lake, TimeOfDay::Dusk, 42);
  EXPECT_EQ(a.sunDirection, b.sunDirection);
}

TEST(LevelLightTest, ADayLevelLooksLikeTheMenusDaylightApartFromItsSun) {
  const SceneLighting level = lit(LevelTheme::Grass, TimeOfDay::Day);
  const SceneLighting menu = daylight({0.3f, -0.8f, 0.5f});
  EXPECT_EQ(level.sunColor, menu.sunColor);
  EXPECT_EQ(level.zenith, menu.zenith);
  EXPECT_FALSE(menu.lightsOn);
  EXPECT_EQ(menu.stars, 0);
  EXPECT_NEAR(glm::length(menu.sunDirection), 1, 1e-4f);
}

}  // namespace
}  // namespace curbside::render
