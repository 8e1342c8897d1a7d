/*
 * Keeps the coins, fuel, progress and pause state of an attempt, mostly in the stored preferences,
 * and passes each change on to the view. Coin methods write the preferences first and then read
 * them back into the public counts, so what is shown matches what is stored. attachCar has to run
 * after a car is built or replaced, since refuel and endLevel act on the references it sets. A
 * finish goes through recordFinish and completeLevel, both of which work on the stored current
 * level, so advanceLevel must come after them.
 */
#include "gameplay/session/level_session.h"

#include "engine/engine.h"
#include "engine/physics.h"
#include "engine/ui/refs.h"
#include "storage/mode_progress.h"
#include "storage/pref_keys.h"
#include "storage/stored_numbers.h"

namespace curbside {

namespace {
// One shared view stands in when none is set, so shown() can return a reference and its callers
// need no null check.
SessionView& noView() {
  static SessionView none;  // every notice does nothing
  return none;
}
}  // namespace

LevelSession* LevelSession::of(const Engine& engine) {
  return engine.findObjectOfType<LevelSession>();
}

SessionView& LevelSession::shown() const { return view ? *view : noView(); }

// ---------------------------------------------------------------- coins

void LevelSession::addCoins(int coins) {
  Prefs& p = engine().prefs();
  p.SetInt(keys::kLevelCash, saturatingAdd(p.GetInt(keys::kLevelCash), coins));
  p.SetInt(keys::kTotalCash, saturatingAdd(p.GetInt(keys::kTotalCash), coins));
  showCoins();
}

bool LevelSession::spend(int price) {
  Prefs& p = engine().prefs();
  const int cash = p.GetInt(keys::kTotalCash);
  // A balance equal to the price is enough: 100 coins at a price of 100 leaves 0.
  if (cash < price) return false;
  p.SetInt(keys::kTotalCash, cash - price);
  showCoins();
  return true;
}

void LevelSession::grantAdCoins() {
  Prefs& p = engine().prefs();
  p.SetInt(keys::kTotalCash, saturatingAdd(p.GetInt(keys::kTotalCash), numbers.levelAdCoins));
  Toatalcoins = p.GetInt(keys::kTotalCash);
  // This attempt's count has not moved, so the narrower notice is sent instead of coinsChanged.
  shown().balanceChanged(Toatalcoins);
}

void LevelSession::showCoins() {
  Prefs& p = engine().prefs();
  Toatalcoins = p.GetInt(keys::kTotalCash);
  levelcoins = p.GetInt(keys::kLevelCash);
  shown().coinsChanged(Toatalcoins, levelcoins);
}

// ---------------------------------------------------------------- fuel and the car

void LevelSession::refuel() {
  if (VehicleController* vc = vehicleController.get()) {
    vc->fuelAmount = numbers.refuelFill;
    vc->startEngine(false);
  }
  // Sent even when no car is attached.
  shown().refuelled();
}

void LevelSession::onFuel(float amount) { shown().fuelChanged(amount); }

VehicleController* LevelSession::sceneVehicle() const {
  return engine().findObjectOfType<VehicleController>();
}

void LevelSession::attachCar() {
  VehicleController* vc = sceneVehicle();
  // Stored even when null, so a removed car does not stay attached.
  vehicleController = vc;
  if (!vc) {
    shown().carAttached(nullptr, nullptr);
    return;
  }
  // The controller may sit on a child object; the root is kept so that switching Newplayer off
  // takes the whole car with it.
  GameObject& car = rootOf(vc->gameObject());
  // Pause, resume and settings act on the car that is driving now, also after a respawn.
  Newplayer = car;
  vc->fuelGauge = this;
  shown().carAttached(&car, vc);
}

void LevelSession::onDestroy() {
  // The car may outlive this session for the rest of the frame: never leave it a gauge
  // that points at a freed object.
  for (VehicleController* vc : engine().findObjectsOfType<VehicleController>())
    if (vc->fuelGauge == this) vc->fuelGauge = nullptr;
  // The attached car is checked on its own too, in case the search above does not return it.
  if (VehicleController* vc = vehicleController.get())
    if (vc->fuelGauge == this) vc->fuelGauge = nullptr;
}

// ---------------------------------------------------------------- progress

void LevelSession::completeLevel() {
  Prefs& p = engine().prefs();
  const int current = levelPlayed(p.GetInt(keys::kCurrentLevel));
  const int unlocked = p.GetInt(keys::kUnlockLevel);
  if (current < unlocked) return;              // a level passed before changes nothing
  p.SetInt(keys::kUnlockLevel, unlocked + 1);  // at most 40: unlocked is not above current
  for (int i = 0; i <= current; ++i) p.SetInt(keys::completedLevelKey(i), 1);
  modes::openEarnedModes(p);  // the fifth level opens the career
}

FinishResult LevelSession::recordFinish(float timeUsed, float timeLeft, float limit) {
  Prefs& p = engine().prefs();
  const int number = levelNumber(p.GetInt(keys::kCurrentLevel));
  FinishResult r;
  r.timeUsed = timeUsed;
  r.stars = starsForTimeLeft(timeLeft, limit);
  const std::string bestKey = keys::bestTimeKey(number);
  const float best = p.GetFloat(bestKey, 0);  // 0: no finish kept yet
  // An equal time is not a new best. With 40 kept, a finish in 38 replaces it, while one in 45
  // reports 40 as the best and writes no time.
  r.newBest = !(best > 0) || timeUsed < best;
  r.bestTime = r.newBest ? timeUsed : best;
  if (r.newBest) p.SetFloat(bestKey, timeUsed);
  const std::string starKey = keys::starsKey(number);
  // Stars are kept apart from the time and only ever rise, so a run can improve one without the
  // other.
  if (r.stars > p.GetInt(starKey)) p.SetInt(starKey, r.stars);
  shown().finishRecorded(r);
  return r;
}

bool LevelSession::advanceLevel() {
  Prefs& p = engine().prefs();
  const int current = levelPlayed(p.GetInt(keys::kCurrentLevel));
  // lastLevel is itself playable: from lastLevel - 1 this still moves on, from lastLevel it does
  // not.
  if (current >= numbers.lastLevel) return false;  // no level after the last
  p.SetInt(keys::kCurrentLevel, current + 1);
  return true;
}

void LevelSession::endLevel() {
  shown().levelEnded();
  setLevelAndCarActive(false);
}

void LevelSession::failBecause(FailReason reason) { shown().failReasonShown(reason); }

void LevelSession::setLevelAndCarActive(bool active) {
  setActive(NewLevel, active);
  setActive(Newplayer, active);
}

// ---------------------------------------------------------------- pause

void LevelSession::setPause(Pause state) {
  pause_ = state;
  // Timer1 counts only at a scale of exactly 1, so each state other than Running also holds the
  // level clock.
  engine().setTimeScale(state == Pause::Running ? 1 : 0);
}

}  // namespace curbside
