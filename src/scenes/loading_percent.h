// PercentFollowsBar: the level screen's layout wiring of the loading overlay's percentage
// line. The filler counts the text one step per ShowText; this calls it each time the bar
// passes another hundredth, so the line reads what the bar shows.
#pragma once

#include "engine/component.h"

namespace curbside {

class Image;
class LoadingAnimation;

class PercentFollowsBar : public Component {
  CURBSIDE_COMPONENT(PercentFollowsBar)
 public:
  Ref<LoadingAnimation> filler;
  Ref<Image> bar;

  void update() override;
  void reflect(Reflector& r) override;

 private:
  int stepsGiven_ = 0;
};

}  // namespace curbside
