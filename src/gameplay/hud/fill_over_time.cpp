/*
 * Adds each frame's share of `seconds` to the ring, capped at 1: with 5 seconds, a 0.1 s frame
 * adds 0.02.
 */
#include "gameplay/hud/fill_over_time.h"

#include <algorithm>

#include "engine/engine.h"

namespace curbside {

void FillOverTime::update() {
  Image* ring = image.get();
  if (!ring || seconds <= 0) return;
  ring->fillAmount = std::min(1.0f, ring->fillAmount + engine().time().unscaledDeltaTime / seconds);
}

}  // namespace curbside
