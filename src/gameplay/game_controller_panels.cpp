// GameController: pause and settings, audio and control scheme, scene exits, offers and
// the ad requests of the level screens.
#include <fmt/format.h>

#include "base/log.h"
#include "engine/ui/refs.h"
#include "gameplay/game_controller.h"
#include "gameplay/session/ad_calls.h"
#include "storage/mode_progress.h"
#include "storage/pref_keys.h"
#include "vehicle/control_choice.h"

namespace curbside {

namespace {
// Pausing sets the tracks to zero without remembering their volumes, so resuming gives every track
// this fixed level.
constexpr float kResumeMusicVolume = 0.5f;
}  // namespace

// ---------------------------------------------------------------- pause and settings

bool GameController::onInputAction(InputAction action) {
  if (action != InputAction::Pause) return false;
  // The open pause panel is tested first, so that the same key closes what it opened.
  if (GameObject* pause = hud.pausePanel.get(); pause && pause->activeInHierarchy()) {
    ResumeButton();
    return true;
  }
  GameObject* driving = hud.gamePlayUI.get();
  // An active driving UI is not enough: time must be running too, which keeps the key from opening
  // the pause panel over a state that has already stopped it.
  if (driving && driving->activeInHierarchy() && engine().timeScale() > 0) {
    PuseMethod();
    return true;
  }
  return false;
}

void GameController::PuseMethod() {
  for (auto& track : audioSources)
    if (AudioSource* a = track.get()) a->volume = 0;
  show(hud.pausePanel);
  // The vehicle is looked up before the car is deactivated, and ResumeButton() looks it up after
  // reactivating it. Keep that order: a lookup that skips inactive objects would find nothing the
  // other way round.
  if (VehicleController* vc = sceneVehicle()) vc->fuelConsumption = false;
  setPause(Pause::Paused);
  setLevelAndCarActive(false);
  hide(hud.controllerbtnsObj);
  // Calling this again while already paused asks for no further ads. ResumeButton() clears the
  // flag, so the next pause asks once more.
  if (!isshowonce) {
    isshowonce = true;
    showRectangularad();
    withAds([](AllAdsSettings& ads) { ads.ShowInterstitialThanVideoNetAd(); });
  }
}

void GameController::ResumeButton() {
  // Takes down the rectangular banner that PuseMethod() asked for; the rest undoes its other
  // steps.
  hideRectanguarad();
  isshowonce = false;
  setPause(Pause::Running);
  setLevelAndCarActive(true);
  for (auto& track : audioSources)
    if (AudioSource* a = track.get()) a->volume = kResumeMusicVolume;
  if (VehicleController* vc = sceneVehicle()) vc->fuelConsumption = true;
  hide(hud.pausePanel);
  show(hud.controllerbtnsObj);
}

void GameController::SettingMethod() {
  setPause(Pause::Settings);
  show(hud.settingPanel);
  setLevelAndCarActive(false);
}

void GameController::CloseSettingMethod() {
  setPause(Pause::Running);
  setLevelAndCarActive(true);
  // The click is played here directly because this method is also called from code, by
  // SetMobileController(), and not just by a button. A scene without the object closes the panel
  // silently.
  if (GameObject* click = engine().find("Button Click"))
    if (auto* a = click->get<AudioSource>()) a->play();
  hide(hud.settingPanel);
}

// ---------------------------------------------------------------- audio

void GameController::SetSlider() {
  Prefs& p = engine().prefs();
  // setValue() calls no handlers, so filling the sliders does not write the same values back to
  // the store. The defaults of 1 match those in awake() and must change together with them.
  if (Slider* s = hud.volumeSlider.get()) s->setValue(p.GetFloat(keys::kVolume, 1));
  if (Slider* s = hud.sfxSlider.get()) s->setValue(p.GetFloat(keys::kSfx, 1));
}

void GameController::AdjustVolume() {
  Slider* s = hud.volumeSlider.get();
  if (!s) return;
  if (AudioSource* m = music.get()) m->volume = s->value();
  engine().prefs().SetFloat(keys::kVolume, s->value());
}

void GameController::Adjustsfx() {
  Slider* s = hud.sfxSlider.get();
  if (!s) return;
  // Same order as in awake(): every source takes the effects volume, then the music gets its own
  // back from the volume slider.
  for (AudioSource* a : engine().findObjectsOfType<AudioSource>()) a->volume = s->value();
  if (AudioSource* m = music.get())
    if (Slider* v = hud.volumeSlider.get()) m->volume = v->value();
  engine().prefs().SetFloat(keys::kSfx, s->value());
}

void GameController::PlaySongs() {
  const int last = static_cast<int>(audioSources.size()) - 1;
  // Steps through the tracks and wraps round: with three, 0, 1, 2, then 0 again. With none, last
  // is -1, so musicNo becomes 0 and the loop below does not run.
  musicNo = musicNo >= last ? 0 : musicNo + 1;
  for (int i = 0; i <= last; ++i)
    if (AudioSource* a = audioSources[i].get()) a->setEnabled(i == musicNo);
}

// ---------------------------------------------------------------- control scheme

void GameController::SetMobileController(int index) {
  setPause(Pause::Running);
  logInfo(std::to_string(index) + "int valueeeeeee  ");
  if (index == 2) logInfo("insdie this");
  if (!chooseControlScheme(engine().prefs(), index)) {
    markControlScheme(hud.controllerbtns);  // tilt and the stick drive now but are not kept
    return;
  }
  // Reached only by a scheme that is kept: the pictures are redrawn from the stored choice before
  // the settings close.
  checkcontrollerimg();
  CloseSettingMethod();
}

void GameController::checkcontrollerimg() {
  // The helper does the drawing; the value it returns is used only for the log.
  const int value = showKeptControlScheme(engine().prefs(), hud.controllerbtns);
  if (value == 0) {
    logInfo("case 1value" + std::to_string(value));
  } else if (value == 2) {
    logInfo("case2 value" + std::to_string(value));
  }
  logInfo("value" + std::to_string(value));
}

// ---------------------------------------------------------------- leaving the scene

void GameController::leaveLevel() {
  hideRectanguarad();
  // The pause state is reset before the scene changes, as the level may be left from the pause
  // panel with time stopped.
  setPause(Pause::Running);
  show(hud.loadingPanel);
}

void GameController::backToModes() {
  Prefs& p = engine().prefs();
  // Both changes to the store come before loadScene(), so the menu finds them when it opens.
  modes::leaveMissions(p);
  p.SetInt(keys::kMenuToModes, 1);
  engine().loadScene("MainMenu");
}

void GameController::HomeButton() {
  // leaveLevel() removes only the rectangular banner, so the top one shown by awake() is hidden
  // separately.
  hidebanner();
  leaveLevel();
  if (inMissions()) return backToModes();
  engine().loadScene("MainMenu");
}

void GameController::ReplayBUtton() {
  leaveLevel();
  // Ends routines still running, such as an unfinished countdown, so they do not act on the level
  // being left.
  stopAllRoutines();
  // A mission replays itself: its keys are still stored.
  engine().loadScene(inMissions() ? engine().activeSceneName() : "GamePlay");
}

void GameController::NextBUtton() {
  leaveLevel();
  if (!inMissions()) return NextLevel_Click();
  Prefs& p = engine().prefs();
  const int mode = p.GetInt(keys::kMode);
  // Modes count from 1 and missions from 0, hence the mode - 1 below. With counts of 5 and 8,
  // mission 4 of mode 2 leads to mission 5, as 5 is below 8; in mode 1 it was the last.
  const int next = modes::currentMission(p) + 1;
  const bool exists = modes::isMode(mode) && mode - 1 < static_cast<int>(missionCounts.size()) &&
                      next < missionCounts[mode - 1];
  // The existence test comes first, so isMissionOpen() is asked only about a mission within the
  // mode's count.
  if (!exists || !modes::isMissionOpen(p, mode, next)) {
    hidebanner();  // as on the way home: the menu shows no level banner
    return backToModes();
  }
  // The choice is stored first, because reloading the same scene is what starts the next mission.
  modes::chooseMission(p, mode, next);
  engine().loadScene(engine().activeSceneName());
}

void GameController::NextLevel_Click() {
  engine().loadScene(advanceLevel() ? "GamePlay" : "MainMenu");
}

// These two pick the scene by number, so they depend on the order of the scenes, and they skip the
// steps of leaveLevel().
void GameController::loadhome() { engine().loadScene(1); }
void GameController::loadnext() { engine().loadScene(2); }

// ---------------------------------------------------------------- offers

void GameController::watchvideoadbutton() {
  engine().prefs().SetInt(keys::kGameplayCoins, 1);
  withAds([](AllAdsSettings& ads) { ads.ShowVideoNetThanDisplayRewardedVideo(); });
}

// Buying time has its own pause state; both ways back below return to running.
void GameController::GetExtraTime() { setPause(Pause::BuyingTime); }
void GameController::Back_GetExtraTime() { setPause(Pause::Running); }
void GameController::backbtn() { setPause(Pause::Running); }

// ---------------------------------------------------------------- ads

void GameController::showbanner() {
  withAds([](AllAdsSettings& ads) { ads.ShowBannerAd(AdPosition::Top); });
}
void GameController::showRectangularad() { showRectBanner(); }
// The top banner and the rectangular one are hidden by separate calls, so an exit that must clear
// both needs this and hideRectanguarad().
void GameController::hidebanner() {
  withAds([](AllAdsSettings& ads) { ads.HideBannerAd(); });
}
void GameController::hideRectanguarad() {
  withAds([](AllAdsSettings& ads) { ads.HideRectBannerAd(); });
}
void GameController::showints() {
  withAds([](AllAdsSettings& ads) { ads.ShowInterstitialAd2(); });
}

}  // namespace curbside
