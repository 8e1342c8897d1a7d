// LevelFail: on every drivable car. Reacts to the zones a driving level is built from: fail
// zones, the finish, end zones, gun pick-ups and removals, and fuel cans; and brakes the car
// from the brake button by raising its body's drag.
#pragma once

#include <optional>

#include "engine/component.h"

namespace curbside {

class LevelSession;

class LevelFail : public Component {
  CURBSIDE_COMPONENT(LevelFail)
 public:
  Ref<GameObject> RespawnPanel;  ///< taken from the session's view when the car starts
  Ref<GameObject> gun;           ///< the car's gun object, hidden until picked up
  bool isComplete = false;       ///< the finish was reached; stops the level clock
  bool isFail = false;           ///< a fail zone was entered; read by the car reset
  Ref<GameObject> spawnPoint;    ///< the object tagged "Point"

  void start() override;
  void onTriggerEnter(GameObject& other) override;
  void reflect(Reflector& r) override;

  void BrakeDown();
  void BrakeUp();

 private:
  Routine WaitForLevelComplete();
  void enterFailZone();
  void enterFinish(GameObject& finish);
  void setCrosshair(bool on);
  /// The rectangle banner, the interstitial and the analytics event, once per car.
  void reportOutcome(const char* event);

  Ref<LevelSession> gameController;  ///< the level's session
  bool isshowonce = false;
  struct FinishClock {
    float used, left, limit;
  };
  std::optional<FinishClock> finishClock_;  ///< the level clock when the finish was reached
};

}  // namespace curbside
