// RefillTank: on the refuel panel. Fills the tank and restarts the engine, for coins or for
// a rewarded ad.
#pragma once

#include "engine/component.h"

namespace curbside {

class LevelSession;

class RefillTank : public Component {
  CURBSIDE_COMPONENT(RefillTank)
 public:
  Ref<GameObject> NotEnoughCoins;

  void onEnable() override;
  void reflect(Reflector& r) override;

  void Refill_On_Coins();
  void Refill_On_Video();
  void Refill_On_Video_Success();

 private:
  Ref<LevelSession> gameController;  ///< the level's session
};

}  // namespace curbside
