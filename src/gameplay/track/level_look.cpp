/*
 * Maps level themes and times of day to their text names and back, through one table for each enum
 * that serves both directions, so a name and its value cannot drift apart.
 */
#include "gameplay/track/level_look.h"

#include <array>
#include <utility>

namespace curbside {

namespace {

constexpr std::array<std::pair<LevelTheme, std::string_view>, 4> kThemes{{
    {LevelTheme::Grass, "grass"},
    {LevelTheme::City, "city"},
    {LevelTheme::Lake, "lake"},
    {LevelTheme::Desert, "desert"},
}};
constexpr std::array<std::pair<TimeOfDay, std::string_view>, 3> kTimes{{
    {TimeOfDay::Day, "day"},
    {TimeOfDay::Dusk, "dusk"},
    {TimeOfDay::Night, "night"},
}};

template <class E, size_t N>
std::string_view nameOf(const std::array<std::pair<E, std::string_view>, N>& names, E value) {
  // A value missing from the table gives an empty view. The names are string literals, so a
  // returned view stays valid.
  for (auto [v, n] : names)
    if (v == value) return n;
  return {};
}

template <class E, size_t N>
std::optional<E> valueNamed(const std::array<std::pair<E, std::string_view>, N>& names,
                            std::string_view name) {
  // Names must match exactly, case included: "city" gives City, "City" gives nullopt.
  for (auto [v, n] : names)
    if (n == name) return v;
  return std::nullopt;
}

}  // namespace

std::string_view themeName(LevelTheme theme) { return nameOf(kThemes, theme); }
std::optional<LevelTheme> themeNamed(std::string_view name) { return valueNamed(kThemes, name); }
std::string_view timeOfDayName(TimeOfDay time) { return nameOf(kTimes, time); }
std::optional<TimeOfDay> timeOfDayNamed(std::string_view name) { return valueNamed(kTimes, name); }

}  // namespace curbside
