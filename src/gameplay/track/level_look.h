// How a level looks: its theme (what the land around the road is) and its time of day (the
// light). Only the window's renderer reads it; rules and physics never do.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "base/math.h"
#include "engine/component.h"

namespace curbside {

enum class LevelTheme { Grass, City, Lake, Desert };
enum class TimeOfDay { Day, Dusk, Night };

/// The names used in level files: "grass", "city", "lake", "desert".
std::string_view themeName(LevelTheme theme);
std::optional<LevelTheme> themeNamed(std::string_view name);
/// "day", "dusk", "night".
std::string_view timeOfDayName(TimeOfDay time);
std::optional<TimeOfDay> timeOfDayNamed(std::string_view name);

class LevelLook : public Component {
  CURBSIDE_COMPONENT(LevelLook)
 public:
  LevelTheme theme = LevelTheme::Grass;
  TimeOfDay timeOfDay = TimeOfDay::Day;
  /// Scenery is placed from this, so a level looks the same on every launch.
  uint32_t seed = 0;
  /// The autopilot's line, so that what is drawn beside the road keeps clear of it.
  std::vector<Vec3> route;
};

}  // namespace curbside
