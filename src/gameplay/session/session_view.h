// What the level session tells whatever shows it (the HUD and the level's panels). The
// session and the components of a level call these; none of them knows a widget. Each does
// nothing by default, so a session without a view (a test, a bare scene) still runs.
#pragma once

#include "engine/object.h"
#include "gameplay/session/fail_reason.h"
#include "gameplay/session/finish_result.h"

namespace curbside {

class VehicleController;

class SessionView {
 public:
  virtual ~SessionView() = default;

  virtual void coinsChanged(int balance, int attempt) { (void)balance, (void)attempt; }
  /// Only the balance moved (an ad's coins): the panels' balance texts follow.
  virtual void balanceChanged(int balance) { (void)balance; }
  virtual void fuelChanged(float amount) { (void)amount; }
  virtual void refuelled() {}
  /// The session drives this car now (level start, a respawn); both null when none is left.
  virtual void carAttached(GameObject* car, VehicleController* vc) { (void)car, (void)vc; }
  virtual void fuelCanCollected() {}
  virtual void checkpointReached() {}
  virtual void gunTaken() {}
  virtual void gunRemoved() {}
  /// The driving HUD (clock, coins, pedals) shown or hidden.
  virtual void drivingHudShown(bool shown) { (void)shown; }
  virtual void musicMuted() {}
  /// The attempt is over: the clock texts stop where they are.
  virtual void levelEnded() {}
  virtual void levelFailed() {}
  /// Why the attempt failed, set just before the failed panel shows.
  virtual void failReasonShown(FailReason reason) { (void)reason; }
  virtual void finishReached() {}
  virtual void levelCompleted() {}
  /// The finish's time, stars and the level's best, before the complete panel shows.
  virtual void finishRecorded(const FinishResult& result) { (void)result; }
  virtual void outOfTimeShown(bool shown) { (void)shown; }
  /// The panel a crash opens while a checkpoint is held.
  virtual GameObject* respawnPanel() const { return nullptr; }
};

}  // namespace curbside
