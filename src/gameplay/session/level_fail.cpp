/*
 * Turns the zones a car drives into, told apart by tag, into calls on the level session and
 * changes to the car. A fail zone opens the respawn panel while a checkpoint is held and ends the
 * attempt otherwise; the finish copies the clock and leaves the results to a routine that runs
 * three seconds later. Both endings meet in reportOutcome, where one flag lets only the first
 * through. start has to run before any zone is entered, because it finds the session the handlers
 * use.
 */
#include "gameplay/session/level_fail.h"

#include "engine/physics.h"
#include "engine/ui/refs.h"
#include "engine/ui/render_model.h"
#include "gameplay/session/ad_calls.h"
#include "gameplay/session/level_session.h"
#include "gameplay/session/timer1.h"
#include "storage/pref_keys.h"
#include "storage/stored_numbers.h"
#include "vehicle/weapon.h"

namespace curbside {

namespace {
constexpr float kBrakeDrag = 3;
}

void LevelFail::start() {
  gameController = LevelSession::of(engine());
  // The panel belongs to the session's view, so the session has to be found first; without one
  // RespawnPanel keeps the value it had.
  if (LevelSession* session = gameController.get()) RespawnPanel = session->shown().respawnPanel();
  isComplete = false;
  isshowonce = false;
  spawnPoint = engine().findWithTag("Point");
}

void LevelFail::onTriggerEnter(GameObject& other) {
  LevelSession* session = gameController.get();
  Prefs& p = engine().prefs();
  const std::string& tag = other.tag;
  if (tag == "LevelFail") enterFailZone();
  // isComplete is set on the first entry, so touching the finish again cannot start a second
  // routine or overwrite the copied clock.
  if (tag == "LevelComplete" && !isComplete) enterFinish(other);
  if (tag == "end") {
    setCrosshair(false);
    if (auto* body = getComponent<Rigidbody>()) body->setConstraints(FreezeAll);
  }
  if (tag == "bullets") {
    other.setActive(false);
    show(gun);
    setCrosshair(true);
    if (session) session->shown().gunTaken();
    // The stored value is 0 once the gun is taken and 1 once it is removed.
    p.SetInt(keys::kGun, 0);
  }
  if (tag == "HideGun") {
    setCrosshair(false);
    hide(gun);
    if (session) session->shown().gunRemoved();
    p.SetInt(keys::kGun, 1);
  }
  if (tag == "oil") {
    other.setActive(false);
    if (session) {
      session->refuel();
      session->shown().fuelCanCollected();
    }
  }
}

void LevelFail::enterFailZone() {
  isFail = true;
  setCrosshair(false);
  // With a checkpoint held the attempt goes on: the level stays active and nothing is reported, so
  // a later fail or finish still can be.
  if (engine().prefs().GetInt(keys::kCheckPoint) == 1) {
    show(RespawnPanel);  // the respawn panel takes over
    return;
  }
  if (LevelSession* session = gameController.get()) {
    session->endLevel();
    session->showCoins();
    session->failBecause(FailReason::FailZone);
    session->shown().levelFailed();
  }
  reportOutcome("LevelFailed");
}

void LevelFail::enterFinish(GameObject& finish) {
  isComplete = true;
  setCrosshair(false);
  // Only a visible finish stops the car; an invisible one lets it roll through.
  if (auto* mesh = finish.get<ShapeRenderer>()) {
    mesh->setEnabled(false);
    if (auto* body = getComponent<Rigidbody>()) {
      body->setKinematic(true);
      body->setConstraints(FreezeAll);
    }
  }
  // The clock as it stood at the line: the HUD that holds it hides with the finish.
  if (const Timer1* clock = engine().findObjectOfType<Timer1>())
    finishClock_ = FinishClock{clock->timeUsed(), clock->time, clock->limit};
  if (LevelSession* session = gameController.get()) session->shown().finishReached();
  startRoutine(WaitForLevelComplete());
}

Routine LevelFail::WaitForLevelComplete() {
  co_await waitSeconds(3);
  // Read after the wait, not before it, because the session may have gone during those three
  // seconds.
  LevelSession* session = gameController.get();
  if (session) {
    if (finishClock_)
      session->recordFinish(finishClock_->used, finishClock_->left, finishClock_->limit);
    session->shown().levelCompleted();
    session->completeLevel();
  }
  // Done before endLevel, while the car is still active.
  if (auto* vc = engine().findObjectOfType<VehicleController>()) vc->fuelConsumption = false;
  if (session) session->endLevel();  // hides this car too; the routine still ends here
  reportOutcome("LevelComplete");
}

void LevelFail::reportOutcome(const char* event) {
  // The first outcome wins, and the flag is set before the ads are called. A levelNumber of 3 with
  // "LevelFailed" logs "LevelFailed3".
  if (isshowonce) return;
  isshowonce = true;
  if (gameController) showRectBanner();
  withAds([](AllAdsSettings& ads) { ads.ShowInterstitialThanVideoNetAd(); });
  logEvent(event + std::to_string(levelNumber(engine().prefs().GetInt(keys::kCurrentLevel))));
}

void LevelFail::setCrosshair(bool on) {
  GameObject* g = gun.get();
  if (!g) return;  // a car without a gun has no crosshair to switch
  if (auto* weapon = g->getInChildren<Gun>(true)) weapon->showCrosshair = on;
}

void LevelFail::BrakeDown() {
  if (GameObject* car = engine().findWithTag("Player"))
    if (auto* body = car->get<Rigidbody>()) body->drag = kBrakeDrag;
}

// Release writes a drag of 0; the value from before BrakeDown is not remembered.
void LevelFail::BrakeUp() {
  if (GameObject* car = engine().findWithTag("Player"))
    if (auto* body = car->get<Rigidbody>()) body->drag = 0;
}

void LevelFail::reflect(Reflector& r) {
  r.field("RespawnPanel", RespawnPanel);
  r.field("gameController", gameController);
  r.field("gun", gun);
  r.field("isComplete", isComplete);
  r.field("isFail", isFail);
  r.field("spawnPoint", spawnPoint);
  r.field("isshowonce", isshowonce);
  r.op("BrakeDown", this, &LevelFail::BrakeDown);
  r.op("BrakeUp", this, &LevelFail::BrakeUp);
}

}  // namespace curbside
