// LevelSession: the state of one attempt at a level, apart from how it is shown: the coins
// (the balance and this attempt's), the fuel of the car being driven, the progress a
// finish records, and whether the game runs or stands still. The components of a level
// find it by type and act on it; it tells its view (the HUD and panels) what changed.
//
// Pause is one explicit state and the only thing in a level that sets the time scale:
// running is 1, every other state 0.
//
// The gameplay controller is the scene's session (it derives from it), so a level finds
// its session where it always found the controller. A session on its own (a test) runs
// too: it then shows nothing.
#pragma once

#include "engine/engine.h"
#include "gameplay/session/finish_result.h"
#include "gameplay/session/session_view.h"
#include "rules/game_numbers.h"
#include "vehicle/vehicle.h"

namespace curbside {

class LevelSession : public Component, public FuelGauge {
  CURBSIDE_COMPONENT(LevelSession)
 public:
  enum class Pause {
    Running,
    Paused,      ///< the pause panel
    Settings,    ///< the settings panel
    OutOfTime,   ///< the clock ran out
    BuyingTime,  ///< the extra-time offer
  };

  GameNumbers numbers;
  /// Set by whoever shows the session; nothing is shown without one.
  SessionView* view = nullptr;

  Ref<GameObject> NewLevel;
  /// The car being driven: the one built at level start, then each respawned one.
  Ref<GameObject> Newplayer;
  Ref<VehicleController> vehicleController;
  /// Where a respawn puts the car: moved to each checkpoint passed.
  Ref<GameObject> newTransform;
  int Toatalcoins = 0, levelcoins = 0;

  /// The session of the level being played, if there is one.
  static LevelSession* of(const Engine& engine);
  SessionView& shown() const;

  // Coins.
  /// Picked up on the track: this attempt's coins and the balance.
  void addCoins(int coins);
  /// Takes `price` from the balance; false, and nothing taken, when it is short.
  bool spend(int price);
  /// A rewarded ad's coins, on the balance only.
  void grantAdCoins();
  /// Reads both counts and shows them.
  void showCoins();

  // Fuel.
  /// Fills the driven car's tank to the refill amount and starts its engine.
  void refuel();
  /// Fuel gauge: the driven car's tank on every physics step with consumption on.
  void onFuel(float amount) override;
  /// Drives the scene's car from now on (level start, a respawn).
  void attachCar();
  /// The scene's vehicle controller now (the car may have been replaced or removed).
  VehicleController* sceneVehicle() const;

  // Progress.
  /// A finish: unlocks the next level and marks this one and those before it complete.
  void completeLevel();
  /// A finish `timeUsed` seconds in with `timeLeft` of `limit` left: its stars, and the
  /// level's best time and stars kept when this one beats them. Shown on the view.
  FinishResult recordFinish(float timeUsed, float timeLeft, float limit);
  /// Moves on to the next level; false after the last one, which leads home instead.
  bool advanceLevel();
  /// The attempt is over: the level and the car stop.
  void endLevel();
  void setLevelAndCarActive(bool active);
  /// Says on the failed panel why the attempt failed; whoever fails the level calls it.
  void failBecause(FailReason reason);

  // Pause.
  void setPause(Pause state);
  Pause pause() const { return pause_; }

  void onDestroy() override;

 private:
  Pause pause_ = Pause::Running;
};

}  // namespace curbside
