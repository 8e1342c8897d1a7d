// GameController: level build, start countdown, coins, progress and the car hooks.
// Pause, settings, scene exits and ad requests are in game_controller_panels.cpp.
#include "gameplay/game_controller.h"

#include <fmt/format.h>

#include <algorithm>

#include "base/log.h"
#include "cameras/follow_camera.h"
#include "engine/physics.h"
#include "engine/ui/audio.h"
#include "engine/ui/refs.h"
#include "gameplay/session/ad_calls.h"
#include "gameplay/session/car_shooting.h"
#include "gameplay/session/level_fail.h"
#include "storage/pref_keys.h"
#include "storage/stored_numbers.h"

namespace curbside {

void GameController::awake() {
  Engine& e = engine();
  Prefs& p = e.prefs();
  // The order below matters: the level and car are built first, so the later sweep over the
  // scene's audio sources can reach theirs, and the driving UI is hidden before the countdown that
  // will show it starts.
  setPause(Pause::Running);
  const int level = p.GetInt(keys::kCurrentLevel, 0);
  logInfo(std::to_string(level));

  // A scene whose level and cars are placed beforehand gives no templates: nothing to build.
  int li = Levels.empty() ? -1 : listIndex(level, Levels.size(), "Levels", keys::kCurrentLevel);
  if (li >= 0) NewLevel = &e.instantiate(Levels[li], {0, 0, 0}, Quat{1, 0, 0, 0});

  const int car = p.GetInt(keys::kSelectedCar, 0);
  // An empty template list is tested here rather than left to listIndex(), which would log a
  // warning for a scene that has no templates on purpose.
  int ci = player.empty() ? -1 : listIndex(car, player.size(), "player", keys::kSelectedCar);
  if (ci >= 0) {
    Vec3 pos{0, 0, 0};
    Quat rot{1, 0, 0, 0};
    // The spawn point follows the level, not the car. With no usable point the car is built at the
    // origin with the identity rotation set above.
    int si = listIndex(level, Levels_SpawnPoints.size(), "Levels_SpawnPoints", keys::kCurrentLevel);
    if (si >= 0)
      if (GameObject* spawn = Levels_SpawnPoints[si].get()) {
        pos = spawn->position();
        rot = spawn->rotation();
      }
    GameObject& built = e.instantiate(player[ci], pos, rot);
    // Switched on explicitly, so the car does not depend on the active state its template was
    // saved with.
    built.setActive(true);
    Newplayer = built;
  }

  // Stays hidden until countdownSteps() shows it. onInputAction() pauses only while this object is
  // active, so hiding it also keeps the pause key from working during the countdown.
  hide(hud.gamePlayUI);
  setText(hud.coinsText, std::to_string(p.GetInt(keys::kTotalCash)));
  Starrt_Count();
  findVehicleController();

  // The effects volume goes to every source found, the music included, so the music's own volume
  // has to be set after the loop. Swapping the two would leave the music at the effects level.
  // Both default to 1 when nothing is stored.
  const float sfx = p.GetFloat(keys::kSfx, 1);
  for (AudioSource* a : e.findObjectsOfType<AudioSource>()) a->volume = sfx;
  if (AudioSource* m = music.get()) m->volume = p.GetFloat(keys::kVolume, 1);
  SetSlider();

  p.SetInt(keys::kGun, 1);
  setText(hud.levelNo, std::to_string(levelNumber(level)));
  // The level's cash starts at zero for each attempt, because finishRecorded() works out the
  // number of coins collected from it. It is cleared before ShowCoins() so that the old figure is
  // gone by the time the counters are refreshed.
  p.SetInt(keys::kLevelCash, 0);
  p.SetInt(keys::kGameplayCoins, 1);
  ShowCoins();
  checkcontrollerimg();
  showbanner();
  hideRectanguarad();
  // The car reported is the one built, which a stored index outside the list does not name.
  logEvent("CurrentCar" + std::to_string(ci >= 0 ? ci + 1 : saturatingAdd(car, 1)));
}

// ---------------------------------------------------------------- level set-up

void GameController::Set_Levels() {
  // The other entries of `Levels` are templates that only exist in the scene once built,
  // so the level of "CurrentLevel" is the one built level.
  show(NewLevel);
}

// Puts the existing car back on the spawn point of the stored level, with the same fallback as in
// awake(): with 10 points, a stored level of 12 uses point 9. Nothing moves when the car or the
// point is missing.
void GameController::SetPlayerPosition() {
  int level = engine().prefs().GetInt(keys::kCurrentLevel, 0);
  int si = listIndex(level, Levels_SpawnPoints.size(), "Levels_SpawnPoints", keys::kCurrentLevel);
  GameObject* car = Newplayer.get();
  GameObject* spawn = si >= 0 ? Levels_SpawnPoints[si].get() : nullptr;
  if (car && spawn) car->setPositionAndRotation(spawn->position(), spawn->rotation());
}

// Runs the texts and the sounds as two routines side by side, each with its own waits. Their
// delays are matched by hand, so a change of timing in one needs the same change in the other.
void GameController::Starrt_Count() {
  show(hud.fadeoutObject);
  startRoutine(countdownSteps());
  startRoutine(countdownSounds());
}

// Shows four texts, one second each, at 2, 3, 4 and 5 seconds after the start, then hands over to
// the driving UI at 6 seconds.
Routine GameController::countdownSteps() {
  co_await waitSeconds(2);
  // A reference, not a copy: it is used again after each wait, so a change to the HUD's list
  // during the countdown is seen here.
  const auto& counters = hud.counterTexts;
  for (size_t k = 0; k < 4; ++k) {
    // Each index is checked on its own, so a shorter list still takes the full time. With two
    // texts, the second is hidden at 4 seconds, nothing is shown after it, and driving still
    // starts at 6.
    if (k > 0 && k - 1 < counters.size()) hide(counters[k - 1]);
    if (k < counters.size()) show(counters[k]);
    co_await waitSeconds(1);
  }
  // The loop hides a text only when the next step begins, so the fourth is left over. A list of
  // three needs nothing here, as its last text was hidden in the fourth step.
  if (counters.size() > 3) hide(counters[3]);
  show(hud.gamePlayUI);
  show(hud.fadeoutObject);
  show(hud.controllerbtnsObj);
  // Has to stay last, since it ends this routine's work as well. The last countdown sound was due
  // at 4.7 seconds, well before this point at 6.
  stopAllRoutines();
}

// Plays the sounds at 1.7, 2.7, 3.7 and 4.7 seconds, each 0.3 seconds ahead of the text it goes
// with.
Routine GameController::countdownSounds() {
  co_await waitSeconds(1.7);
  for (size_t k = 0; k < 4; ++k) {
    // The wait comes before the check for a source, so a missing or empty entry leaves a silent
    // second and the later sounds keep their places.
    if (k > 0) co_await waitSeconds(1);
    if (k < race_countdown.size())
      if (AudioSource* a = race_countdown[k].get()) a->play();
  }
}

// ---------------------------------------------------------------- operations by name

void GameController::AddCoins(int coins) { addCoins(coins); }
void GameController::ShowCoins() { showCoins(); }
void GameController::callbackcoins() { grantAdCoins(); }

// Replaces the balance held in memory with the stored one and redraws it. A change made only to
// Toatalcoins is lost here, so the store must be up to date before the call.
void GameController::afterupdatecoins() {
  Toatalcoins = engine().prefs().GetInt(keys::kTotalCash);
  hud.showBalance(Toatalcoins);
}

void GameController::LevelCompleteMethod() { completeLevel(); }
void GameController::destroyenvironment() { endLevel(); }
void GameController::StartEngine() { refuel(); }
void GameController::findVehicleController() { attachCar(); }

// ---------------------------------------------------------------- the session shown

void GameController::coinsChanged(int balance, int attempt) { hud.showCoins(balance, attempt); }
void GameController::balanceChanged(int balance) { hud.showBalance(balance); }

void GameController::fuelChanged(float amount) {
  // Uses setValue() rather than slide(): the amount is clamped to the gauge's range and no
  // onValueChanged handler runs, so a fuel update is not taken for a player's input.
  if (Slider* slider = hud.fuelSlider.get()) slider->setValue(amount);
  logInfo("fule");
  hud.showFuelWarning();
}

void GameController::refuelled() { hide(hud.lowFueltext); }

void GameController::carAttached(GameObject* car, VehicleController* vc) {
  // Set before the early return, so that attaching no car also clears the reference to the
  // previous car's gun and the shooting operations do nothing.
  carShooting = car ? car->getInChildren<CarShooting>(true) : nullptr;
  if (!car || !vc) return;
  // The gauge spans the larger of the tank and the refuel amount, so a refill bigger than the tank
  // still fits. With a tank of 60 and a refill of 100, the span is 100.
  hud.spanFuelGauge(std::max(vc->tankCapacity(), numbers.refuelFill), vc->fuelAmount);
  // The car is built at run time, so cameras placed in the scene cannot name it beforehand and are
  // pointed at it here.
  for (FollowCamera* cam : engine().findObjectsOfType<FollowCamera>()) cam->target = *car;
}

void GameController::fuelCanCollected() {
  playSound(engine(), "FuelCanSound");
  show(hud.fuelPointUI);
  show(hud.CheckPointUI);
  hide(hud.lowFueltext);
}

void GameController::checkpointReached() {
  playSound(engine(), "CheckpointSound");
  show(hud.checkPointText);
  show(hud.CheckPointUI);
}

void GameController::gunTaken() {
  playSound(engine(), "GunPickupSound");
  show(hud.shootingInstruction);
  show(hud.shootingBtn);
}

void GameController::gunRemoved() { hide(hud.shootingBtn); }
void GameController::drivingHudShown(bool shown) { setActive(hud.gamePlayUI, shown); }
// Only the volume drops to zero; the source itself is not stopped. Failing and finishing both come
// through here as well, so the music goes quiet in the same way for each.
void GameController::musicMuted() { setAudioVolume(gamePlayMusic, 0); }
void GameController::levelEnded() { hud.stopClock(); }

void GameController::levelFailed() {
  show(hud.levelFailPanel);
  musicMuted();
}

void GameController::failReasonShown(FailReason reason) {
  playSound(engine(), "LevelFailedSound");  // every way to fail says why, once
  setText(hud.failReasonText, failReasonText(reason));
}

void GameController::finishReached() {
  playSound(engine(), "FinishSound");
  show(hud.WinParticle);
  // Hiding the driving UI also turns off pausing by key, since onInputAction() requires it to be
  // active.
  hide(hud.gamePlayUI);
  musicMuted();
}

void GameController::levelCompleted() {
  hide(hud.WinParticle);  // the finish banner never covers the complete panel
  show(hud.LevelComplete);
}

void GameController::finishRecorded(const FinishResult& result) {
  // The coin count is derived from the cash earned in this attempt: 150 cash at 10 per coin gives
  // 15. A coin value of zero or less reports 0 instead of dividing by it.
  const int cash = engine().prefs().GetInt(keys::kLevelCash);
  hud.showFinish(result, numbers.coinValue > 0 ? cash / numbers.coinValue : 0);
}
void GameController::outOfTimeShown(bool shown) {
  // The sound belongs to the panel's appearance only; hiding the panel is silent.
  if (shown) playSound(engine(), "OutOfTimeSound");
  setActive(hud.outofTime, shown);
}
GameObject* GameController::respawnPanel() const { return hud.RespawnPanel.get(); }

// ---------------------------------------------------------------- car hooks

void GameController::RestCar() {
  // Without an attached vehicle there is nothing to reset, and the calls below all need one.
  VehicleController* vc = vehicleController.get();
  if (!vc) return;
  // The speed is cleared before the car is moved, so it does not carry its old motion into the new
  // place.
  if (auto* body = vc->getComponent<Rigidbody>()) body->setVelocity({0, 0, 0});
  // The search starts from the car's root because the vehicle controller may sit on a child
  // object, and LevelFail on another branch of the same car.
  GameObject& car = rootOf(vc->gameObject());
  LevelFail* fail = car.getInChildren<LevelFail>(true);
  GameObject* point = fail ? fail->spawnPoint.get() : nullptr;
  // The point held by LevelFail comes first; the object tagged "Point" is used only when there is
  // none. The result is still null when neither exists.
  if (!point) point = engine().findWithTag("Point");
  // The checkpoint is used only if the stored flag is exactly 1 and the level has not been failed.
  // A car without LevelFail counts as not failed, so the flag alone decides. With the flag at 1
  // and isFail set, toPoint is false.
  bool toPoint = engine().prefs().GetInt(keys::kCheckPoint) == 1 && !(fail && fail->isFail);
  vc->resetCar(toPoint, point);
}

void GameController::Start_Shooting() {
  // carShooting is filled in by carAttached(), so before a car with a gun component is attached
  // the button has no effect.
  if (CarShooting* s = carShooting.get()) s->isShooting = true;
}

void GameController::Stop_Shooting() {
  if (CarShooting* s = carShooting.get()) s->isShooting = false;
}

// ---------------------------------------------------------------- reflection

void GameController::reflect(Reflector& r) {
  // The strings are the names by which the fields are known outside the code. The HUD's widgets
  // are listed without their "hud." prefix, so a member can move between the controller and the
  // HUD as long as its string stays the same.
  r.field("Levels_SpawnPoints", Levels_SpawnPoints);
  r.field("pausePanel", hud.pausePanel);
  r.field("settingPanel", hud.settingPanel);
  r.field("loadingPanel", hud.loadingPanel);
  r.field("gamePlayUI", hud.gamePlayUI);
  r.field("controllerbtnsObj", hud.controllerbtnsObj);
  r.field("fadeoutObject", hud.fadeoutObject);
  r.field("counterTexts", hud.counterTexts);
  r.field("race_countdown", race_countdown);
  r.field("coinsText", hud.coinsText);
  r.field("levelNo", hud.levelNo);
  r.field("minutestxt", hud.minutestxt);
  r.field("secondstext", hud.secondstext);
  r.field("racetext", hud.racetext);
  r.field("rewardtext", hud.rewardtext);
  r.field("totalrewardtext", hud.totalrewardtext);
  r.field("Lvlfailracetext", hud.Lvlfailracetext);
  r.field("lvlfailrewardtext", hud.lvlfailrewardtext);
  r.field("lvlfailtotalrewardtext", hud.lvlfailtotalrewardtext);
  r.field("lvelcompleteupdatecoins", hud.lvelcompleteupdatecoins);
  r.field("lvelfailupdatecoins", hud.lvelfailupdatecoins);
  r.field("levelPausecoins", hud.levelPausecoins);
  r.field("volumeSlider", hud.volumeSlider);
  r.field("sfxSlider", hud.sfxSlider);
  r.field("fuelSlider", hud.fuelSlider);
  r.field("lowFueltext", hud.lowFueltext);
  r.field("controllerbtns", hud.controllerbtns);
  r.field("music", music);
  r.field("audioSources", audioSources);
  r.field("gamePlayMusic", gamePlayMusic);
  r.field("missionCounts", missionCounts);
  r.field("LevelComplete", hud.LevelComplete);
  r.field("starImages", hud.starImages);
  r.field("timeUsedText", hud.timeUsedText);
  r.field("bestTimeText", hud.bestTimeText);
  r.field("coinsCollectedText", hud.coinsCollectedText);
  r.field("timeUsedCount", hud.timeUsedCount);
  r.field("coinsCollectedCount", hud.coinsCollectedCount);
  r.field("levelFailPanel", hud.levelFailPanel);
  r.field("RespawnPanel", hud.RespawnPanel);
  r.field("failReasonText", hud.failReasonText);
  r.field("outofTime", hud.outofTime);
  r.field("WinParticle", hud.WinParticle);
  r.field("checkPointText", hud.checkPointText);
  r.field("CheckPointUI", hud.CheckPointUI);
  r.field("fuelPointUI", hud.fuelPointUI);
  r.field("shootingInstruction", hud.shootingInstruction);
  r.field("shootingBtn", hud.shootingBtn);
  r.field("newTransform", newTransform);
  // Run-time results rather than editor input: awake() fills NewLevel and Newplayer, and
  // carAttached() sets carShooting.
  r.field("NewLevel", NewLevel);
  r.field("Newplayer", Newplayer);
  r.field("vehicleController", vehicleController);
  r.field("carShooting", carShooting);
  r.field("isshowonce", isshowonce);
  r.field("musicNo", musicNo);
  r.field("Toatalcoins", Toatalcoins);
  r.field("levelcoins", levelcoins);

  // Buttons and scripts reach these methods by string, so the odd spellings are part of the
  // interface. Renaming a method is harmless only while its string is kept, and a new operation
  // needs its own entry here.
  r.op("AddCoins", this, &GameController::AddCoins);
  r.op("ShowCoins", this, &GameController::ShowCoins);
  r.op("callbackcoins", this, &GameController::callbackcoins);
  r.op("afterupdatecoins", this, &GameController::afterupdatecoins);
  r.op("LevelCompleteMethod", this, &GameController::LevelCompleteMethod);
  r.op("destroyenvironment", this, &GameController::destroyenvironment);
  r.op("showRectangularad", this, &GameController::showRectangularad);
  r.op("StartEngine", this, &GameController::StartEngine);
  r.op("findVehicleController", this, &GameController::findVehicleController);
  r.op("PuseMethod", this, &GameController::PuseMethod);
  r.op("ResumeButton", this, &GameController::ResumeButton);
  r.op("SettingMethod", this, &GameController::SettingMethod);
  r.op("CloseSettingMethod", this, &GameController::CloseSettingMethod);
  r.op("SetMobileController", this, &GameController::SetMobileController);
  r.op("AdjustVolume", this, &GameController::AdjustVolume);
  r.op("Adjustsfx", this, &GameController::Adjustsfx);
  r.op("PlaySongs", this, &GameController::PlaySongs);
  r.op("HomeButton", this, &GameController::HomeButton);
  r.op("ReplayBUtton", this, &GameController::ReplayBUtton);
  r.op("NextBUtton", this, &GameController::NextBUtton);
  r.op("NextLevel_Click", this, &GameController::NextLevel_Click);
  r.op("loadhome", this, &GameController::loadhome);
  r.op("loadnext", this, &GameController::loadnext);
  r.op("watchvideoadbutton", this, &GameController::watchvideoadbutton);
  r.op("RestCar", this, &GameController::RestCar);
  r.op("Start_Shooting", this, &GameController::Start_Shooting);
  r.op("Stop_Shooting", this, &GameController::Stop_Shooting);
  r.op("GetExtraTime", this, &GameController::GetExtraTime);
  r.op("Back_GetExtraTime", this, &GameController::Back_GetExtraTime);
  r.op("backbtn", this, &GameController::backbtn);
  r.op("showbanner", this, &GameController::showbanner);
  r.op("hidebanner", this, &GameController::hidebanner);
  r.op("hideRectanguarad", this, &GameController::hideRectanguarad);
  r.op("showints", this, &GameController::showints);
  r.op("Set_Levels", this, &GameController::Set_Levels);
  r.op("SetPlayerPosition", this, &GameController::SetPlayerPosition);
  r.op("Starrt_Count", this, &GameController::Starrt_Count);
  r.op("SetSlider", this, &GameController::SetSlider);
  r.op("checkcontrollerimg", this, &GameController::checkcontrollerimg);
}

}  // namespace curbside
