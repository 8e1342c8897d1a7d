// Arithmetic on numbers read from the preference store. The store can hold any 32-bit
// value (a hand-edited store, `prefs set`), so a balance saturates at the ends of the int
// range instead of wrapping, and a stored level index is held to the game's levels before
// anything counts from it.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace curbside {

/// a + b held to the int range: a balance at the maximum stays at the maximum.
constexpr int saturatingAdd(int a, int b) {
  const std::int64_t sum = std::int64_t{a} + b;
  return static_cast<int>(std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(),
                                                   std::numeric_limits<int>::max()));
}

/// a − b held to the int range.
constexpr int saturatingSub(int a, int b) {
  const std::int64_t difference = std::int64_t{a} - b;
  return static_cast<int>(std::clamp<std::int64_t>(difference, std::numeric_limits<int>::min(),
                                                   std::numeric_limits<int>::max()));
}

/// The game's levels, indices 0 to 39; "UnlockLevel" reaches 40 after the last one.
inline constexpr int kLevelCount = 40;

/// The level a stored "CurrentLevel" plays: the gameplay scene builds the nearest level for
/// an index outside the game's levels, so progress, the next level and the level number
/// shown or reported follow that level too.
constexpr int levelPlayed(int storedLevel) { return std::clamp(storedLevel, 0, kLevelCount - 1); }

/// The number the player sees and the analytics events carry for a stored "CurrentLevel":
/// the level played + 1.
constexpr int levelNumber(int storedLevel) { return levelPlayed(storedLevel) + 1; }

}  // namespace curbside
