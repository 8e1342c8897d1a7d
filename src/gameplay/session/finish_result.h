// What a finish earned: the time it took, its stars and the level's best time. Stars go by
// the time left on the clock: 3 with more than half the level's limit left, 2 with more
// than a quarter, 1 otherwise.
#pragma once

#include <string>

namespace curbside {

struct FinishResult {
  float timeUsed = 0;  ///< seconds from the start to the finish
  float bestTime = 0;  ///< the level's best, this one included
  int stars = 0;       ///< 1..3
  bool newBest = false;
};

/// The stars for `left` seconds left of a `limit` of seconds.
int starsForTimeLeft(float left, float limit);

/// "m:ss.s", as the complete panel and the level grid show a time.
std::string raceTimeText(float seconds);

}  // namespace curbside
