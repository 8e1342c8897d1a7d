// GameController: level build, start countdown, coins, progress and the car hooks.
// Pause, settings, scene exits and ad requests are in game_controller_panels.cpp.
#include "gameplay/session/game_controller.h"

#include <fmt/format.h>

#include <algorithm>

#include "base/log.h"
#include "cameras/follow_camera.h"
#include "engine/physics.h"
#include "engine/ui/refs.h"
#include "gameplay/session/ad_calls.h"
#include "gameplay/session/car_shooting.h"
#include "gameplay/session/level_fail.h"
#include "storage/pref_keys.h"
#include "storage/stored_numbers.h"

namespace curbside {

namespace {
constexpr int kAdCoins = 1000;
constexpr float kRefuelLevel = 60;
constexpr float kLowFuel = 15;
constexpr float kEmptyFuel = 2;
}  // namespace

// The order matters: the level and car are built first, since findVehicleController() can only
// bind a car that is in the scene, and the attempt's coins are reset before ShowCoins() prints
// them. An empty list, or an index that listIndex() turns down with a value below 0, leaves out
// just that step.
void GameController::awake() {
  Engine& e = engine();
  Prefs& p = e.prefs();
  // Pausing sets the scale to 0 and loadhome() loads a scene without restoring it, so the level
  // sets running time itself.
  e.setTimeScale(1);
  const int level = p.GetInt(keys::kCurrentLevel, 0);
  logInfo(std::to_string(level));

  // A scene whose level and cars are placed beforehand gives no templates: nothing to build.
  int li = Levels.empty() ? -1 : listIndex(level, Levels.size(), "Levels", keys::kCurrentLevel);
  if (li >= 0) NewLevel = &e.instantiate(Levels[li], {0, 0, 0}, Quat{1, 0, 0, 0});

  const int car = p.GetInt(keys::kSelectedCar, 0);
  int ci = player.empty() ? -1 : listIndex(car, player.size(), "player", keys::kSelectedCar);
  if (ci >= 0) {
    Vec3 pos{0, 0, 0};
    Quat rot{1, 0, 0, 0};
    int si = listIndex(level, Levels_SpawnPoints.size(), "Levels_SpawnPoints", keys::kCurrentLevel);
    if (si >= 0)
      if (GameObject* spawn = Levels_SpawnPoints[si].get()) {
        pos = spawn->position();
        rot = spawn->rotation();
      }
    GameObject& built = e.instantiate(player[ci], pos, rot);
    built.setActive(true);
    Newplayer = built;
  }

  hide(gamePlayUI);
  setText(coinsText, std::to_string(p.GetInt(keys::kTotalCash)));
  Starrt_Count();
  // Runs even when no car was built here, so a car placed in the scene beforehand is bound too.
  findVehicleController();

  const float sfx = p.GetFloat(keys::kSfx, 1);
  // The search can return the music source as well, so its own volume is written afterwards; in
  // the reverse order the effects volume would replace it.
  for (AudioSource* a : e.findObjectsOfType<AudioSource>()) a->volume = sfx;
  if (AudioSource* m = music.get()) m->volume = p.GetFloat(keys::kVolume, 1);
  SetSlider();

  p.SetInt(keys::kGun, 1);
  setText(levelNo, std::to_string(levelNumber(level)));
  // Without this the reward texts would open with the coins of the previous attempt.
  p.SetInt(keys::kLevelCash, 0);
  p.SetInt(keys::kGameplayCoins, 1);
  ShowCoins();
  checkcontrollerimg();
  showbanner();
  hideRectanguarad();
  // The car reported is the one built, which a stored index outside the list does not name.
  logEvent("CurrentCar" + std::to_string(ci >= 0 ? ci + 1 : saturatingAdd(car, 1)));
}

void GameController::onDestroy() {
  // The car may outlive this controller for the rest of the frame: never leave it a
  // gauge that points at a freed object.
  for (VehicleController* vc : engine().findObjectsOfType<VehicleController>())
    if (vc->fuelGauge == this) vc->fuelGauge = nullptr;
  if (VehicleController* vc = vehicleController.get())
    if (vc->fuelGauge == this) vc->fuelGauge = nullptr;
}

// ---------------------------------------------------------------- level set-up

void GameController::Set_Levels() {
  // The other entries of `Levels` are templates that only exist in the scene once built,
  // so the level of "CurrentLevel" is the one built level.
  show(NewLevel);
}

void GameController::SetPlayerPosition() {
  int level = engine().prefs().GetInt(keys::kCurrentLevel, 0);
  int si = listIndex(level, Levels_SpawnPoints.size(), "Levels_SpawnPoints", keys::kCurrentLevel);
  GameObject* car = Newplayer.get();
  GameObject* spawn = si >= 0 ? Levels_SpawnPoints[si].get() : nullptr;
  if (car && spawn) car->setPositionAndRotation(spawn->position(), spawn->rotation());
}

// Starts two routines side by side because each sound leads its text by 0.3 s: the first sound
// comes after 1.7 s, the first text after 2 s.
void GameController::Starrt_Count() {
  show(fadeoutObject);
  startRoutine(countdownSteps());
  startRoutine(countdownSounds());
}

// Text k appears 2 + k seconds in and goes when the next one comes, so texts show at 2, 3, 4 and 5
// s and the HUD and controls at 6 s. The four steps are fixed: a shorter list leaves blank
// seconds, not a shorter countdown.
Routine GameController::countdownSteps() {
  co_await waitSeconds(2);
  for (size_t k = 0; k < 4; ++k) {
    if (k > 0 && k - 1 < counterTexts.size()) hide(counterTexts[k - 1]);
    if (k < counterTexts.size()) show(counterTexts[k]);
    co_await waitSeconds(1);
  }
  if (counterTexts.size() > 3) hide(counterTexts[3]);
  show(gamePlayUI);
  show(fadeoutObject);
  show(controllerbtnsObj);
  // Ends this component's other routines as well, so it has to come last. The sounds have all been
  // started by then: the fourth begins at 4.7 s, this runs at 6 s.
  stopAllRoutines();
}

Routine GameController::countdownSounds() {
  co_await waitSeconds(1.7);
  // Sounds start at 1.7, 2.7, 3.7 and 4.7 s. The wait comes before the bounds check, so a missing
  // sound keeps the later ones on time.
  for (size_t k = 0; k < 4; ++k) {
    if (k > 0) co_await waitSeconds(1);
    if (k < race_countdown.size())
      if (AudioSource* a = race_countdown[k].get()) a->play();
  }
}

// ---------------------------------------------------------------- coins and progress

void GameController::AddCoins(int coins) {
  // The coins go to the attempt's sum and to the balance straight away, not at the finish;
  // saturatingAdd() keeps a huge sum from overflowing.
  Prefs& p = engine().prefs();
  p.SetInt(keys::kLevelCash, saturatingAdd(p.GetInt(keys::kLevelCash), coins));
  p.SetInt(keys::kTotalCash, saturatingAdd(p.GetInt(keys::kTotalCash), coins));
  ShowCoins();
}

std::string GameController::clockText() const {
  return textOf(minutestxt) + ":" + textOf(secondstext);
}

// The store is the source and the two fields are just a copy, so write new sums to the store
// before calling. The race times are a snapshot of the clock texts at this moment and don't tick
// on afterwards.
void GameController::ShowCoins() {
  Prefs& p = engine().prefs();
  Toatalcoins = p.GetInt(keys::kTotalCash);
  levelcoins = p.GetInt(keys::kLevelCash);
  const std::string balance = std::to_string(Toatalcoins);
  const std::string attempt = std::to_string(levelcoins);
  setText(coinsText, balance);
  setText(totalrewardtext, "x " + balance);
  setText(rewardtext, "x " + attempt);
  setText(racetext, clockText());
  setText(Lvlfailracetext, clockText());
  setText(lvlfailtotalrewardtext, "x " + balance);
  setText(lvlfailrewardtext, "x " + attempt);
  setText(lvelfailupdatecoins, balance);
  setText(lvelcompleteupdatecoins, balance);
  setText(levelPausecoins, balance);
}

// Raises the balance but not the attempt's sum, so the level's own reward text stays as it was.
void GameController::callbackcoins() {
  Prefs& p = engine().prefs();
  p.SetInt(keys::kTotalCash, saturatingAdd(p.GetInt(keys::kTotalCash), kAdCoins));
  afterupdatecoins();
}

void GameController::afterupdatecoins() {
  Toatalcoins = engine().prefs().GetInt(keys::kTotalCash);
  const std::string balance = std::to_string(Toatalcoins);
  setText(lvlfailtotalrewardtext, "x " + balance);
  setText(totalrewardtext, "x " + balance);
  setText(lvelfailupdatecoins, balance);
  setText(lvelcompleteupdatecoins, balance);
}

// Opens the next level when the newest unlocked one is passed. With 4 unlocked, passing level 4
// stores 5 and marks 0 to 4 as completed, while passing level 2 returns early.
void GameController::LevelCompleteMethod() {
  Prefs& p = engine().prefs();
  const int current = levelPlayed(p.GetInt(keys::kCurrentLevel));
  const int unlocked = p.GetInt(keys::kUnlockLevel);
  if (current < unlocked) return;              // a level passed before changes nothing
  p.SetInt(keys::kUnlockLevel, unlocked + 1);  // at most 40: unlocked is not above current
  for (int i = 0; i <= current; ++i) p.SetInt(keys::completedLevelKey(i), 1);
}

// Despite the name nothing is destroyed: the level and car are switched off, and
// setLevelAndCarActive(true) can bring them back. The final time is copied to both end panels
// first.
void GameController::destroyenvironment() {
  setText(racetext, clockText());
  setText(Lvlfailracetext, clockText());
  setLevelAndCarActive(false);
}

void GameController::setLevelAndCarActive(bool active) {
  setActive(NewLevel, active);
  setActive(Newplayer, active);
}

// ---------------------------------------------------------------- car hooks

VehicleController* GameController::sceneVehicle() const {
  return engine().findObjectOfType<VehicleController>();
}

// Binds the controller to the car that is in the scene now, so it has to be called again after the
// car is replaced. With no vehicle both kept references end up empty, while Newplayer and the
// cameras stay as they were.
void GameController::findVehicleController() {
  VehicleController* vc = sceneVehicle();
  vehicleController = vc;
  carShooting = nullptr;
  if (!vc) return;
  GameObject& car = rootOf(vc->gameObject());
  // Pause, resume and settings act on the car that is driving now, also after a respawn.
  Newplayer = car;
  carShooting = car.getInChildren<CarShooting>(true);
  vc->fuelGauge = this;
  // The gauge spans the driving car's tank, so a full tank reads as a full bar.
  if (Slider* gauge = fuelSlider.get()) {
    // The 60 is a floor, so that the fuel StartEngine() sets fits on the gauge: a tank of 80 gives
    // a span of 80, one of 45 a span of 60.
    gauge->maxValue = std::max(vc->tankCapacity(), kRefuelLevel);
    gauge->setValue(vc->fuelAmount);
  }
  for (FollowCamera* cam : engine().findObjectsOfType<FollowCamera>()) cam->target = car;
}

void GameController::StartEngine() {
  if (VehicleController* vc = vehicleController.get()) {
    vc->fuelAmount = kRefuelLevel;
    vc->startEngine(false);
  }
  // Needed because onFuel() does not take the warning down when the fuel rises; it hides it only
  // below 2.
  hide(lowFueltext);
}

// The warning is judged by the value read back from the slider, so without a slider this changes
// no warning. Below 2 both tests hold and the later hide wins; at 10 the warning shows; at 20 it
// is left as it is.
void GameController::onFuel(float amount) {
  Slider* slider = fuelSlider.get();
  if (slider) slider->setValue(amount);
  logInfo("fule");
  if (!slider) return;
  if (slider->value() < kLowFuel) show(lowFueltext);
  if (slider->value() < kEmptyFuel) hide(lowFueltext);
}

// Stops the car, picks a reset point and leaves the reset itself to the vehicle. The spawn point
// held by the car's LevelFail comes first, and the object tagged "Point" is the fallback.
void GameController::RestCar() {
  VehicleController* vc = vehicleController.get();
  if (!vc) return;
  if (auto* body = vc->getComponent<Rigidbody>()) body->setVelocity({0, 0, 0});
  GameObject& car = rootOf(vc->gameObject());
  LevelFail* fail = car.getInChildren<LevelFail>(true);
  GameObject* point = fail ? fail->spawnPoint.get() : nullptr;
  if (!point) point = engine().findWithTag("Point");
  // True only with a stored checkpoint flag of 1 and no fail in progress; a car without a
  // LevelFail counts as not failed.
  bool toPoint = engine().prefs().GetInt(keys::kCheckPoint) == 1 && !(fail && fail->isFail);
  vc->resetCar(toPoint, point);
}

// Sets a flag that CarShooting::update() reads on each update, so the weapon is fired until
// Stop_Shooting(). With no CarShooting bound the call does nothing.
void GameController::Start_Shooting() {
  if (CarShooting* s = carShooting.get()) s->isShooting = true;
}

void GameController::Stop_Shooting() {
  if (CarShooting* s = carShooting.get()) s->isShooting = false;
}

// ---------------------------------------------------------------- reflection

void GameController::reflect(Reflector& r) {
  // Members are reached from outside by these strings, so keep the string, odd spelling included,
  // when renaming a member.
  r.field("Levels_SpawnPoints", Levels_SpawnPoints);
  r.field("pausePanel", pausePanel);
  r.field("settingPanel", settingPanel);
  r.field("loadingPanel", loadingPanel);
  r.field("gamePlayUI", gamePlayUI);
  r.field("controllerbtnsObj", controllerbtnsObj);
  r.field("fadeoutObject", fadeoutObject);
  r.field("counterTexts", counterTexts);
  r.field("race_countdown", race_countdown);
  r.field("coinsText", coinsText);
  r.field("levelNo", levelNo);
  r.field("minutestxt", minutestxt);
  r.field("secondstext", secondstext);
  r.field("racetext", racetext);
  r.field("rewardtext", rewardtext);
  r.field("totalrewardtext", totalrewardtext);
  r.field("Lvlfailracetext", Lvlfailracetext);
  r.field("lvlfailrewardtext", lvlfailrewardtext);
  r.field("lvlfailtotalrewardtext", lvlfailtotalrewardtext);
  r.field("lvelcompleteupdatecoins", lvelcompleteupdatecoins);
  r.field("lvelfailupdatecoins", lvelfailupdatecoins);
  r.field("levelPausecoins", levelPausecoins);
  r.field("volumeSlider", volumeSlider);
  r.field("sfxSlider", sfxSlider);
  r.field("fuelSlider", fuelSlider);
  r.field("lowFueltext", lowFueltext);
  r.field("controllerbtns", controllerbtns);
  r.field("music", music);
  r.field("audioSources", audioSources);
  r.field("gamePlayMusic", gamePlayMusic);
  r.field("LevelComplete", LevelComplete);
  r.field("levelFailPanel", levelFailPanel);
  r.field("RespawnPanel", RespawnPanel);
  r.field("outofTime", outofTime);
  r.field("WinParticle", WinParticle);
  r.field("checkPointText", checkPointText);
  r.field("CheckPointUI", CheckPointUI);
  r.field("fuelPointUI", fuelPointUI);
  r.field("shootingInstruction", shootingInstruction);
  r.field("shootingBtn", shootingBtn);
  r.field("newTransform", newTransform);
  r.field("NewLevel", NewLevel);
  r.field("Newplayer", Newplayer);
  r.field("vehicleController", vehicleController);
  r.field("carShooting", carShooting);
  r.field("isshowonce", isshowonce);
  r.field("musicNo", musicNo);
  r.field("Toatalcoins", Toatalcoins);
  r.field("levelcoins", levelcoins);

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
