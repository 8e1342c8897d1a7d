// Hides its own object while the last level is played: something that points at a level
// after it, such as the next-level button.
#pragma once

#include "engine/component.h"
#include "rules/game_numbers.h"

namespace curbside {

class hidefinal : public Component {
  CURBSIDE_COMPONENT(hidefinal)
 public:
  int lastLevel = GameNumbers{}.lastLevel;  ///< index of the last level

  void start() override;
};

}  // namespace curbside
