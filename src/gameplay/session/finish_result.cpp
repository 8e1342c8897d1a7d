/*
 * Turns the seconds of a finish into a star count and a printable time, keeping no state.
 */
#include "gameplay/session/finish_result.h"

#include <fmt/format.h>

#include <cmath>

namespace curbside {

int starsForTimeLeft(float left, float limit) {
  // Written as a negation so that a NaN limit also ends here.
  if (!(limit > 0)) return 1;
  if (left > limit / 2) return 3;
  if (left > limit / 4) return 2;
  return 1;
}

std::string raceTimeText(float seconds) {
  // Tenths, rounded once, so 59.96 reads 1:00.0 and never 0:60.0.
  const long tenths = std::lround(std::max(seconds, 0.0f) * 10);
  return fmt::format("{}:{:02d}.{}", tenths / 600, static_cast<int>(tenths / 10 % 60),
                     static_cast<int>(tenths % 10));
}

}  // namespace curbside
