// The mode screen: opens the modes the player has earned, then the career and time-trial
// buttons whose unlock keys are set, each time the screen is shown.
#pragma once

#include "engine/component.h"

namespace curbside {

class ModeSelection : public Component {
  CURBSIDE_COMPONENT(ModeSelection)
 public:
  Ref<GameObject> lockCarrierMode;
  Ref<GameObject> LockTimeTrai;
  Ref<GameObject> ButtonCarrierMode;
  Ref<GameObject> ButtonTimeTrailMode;

  void onEnable() override;
  void reflect(Reflector& r) override;
};

}  // namespace curbside
