// Hides its own object while the last level (index 39) is played: something that points at
// a level after it, such as the next-level button.
#pragma once

#include "engine/component.h"

namespace curbside {

class hidefinal : public Component {
  CURBSIDE_COMPONENT(hidefinal)
 public:
  void start() override;
};

}  // namespace curbside
