// GameController: pause and settings, audio and control scheme, scene exits, offers and
// the ad requests of the level screens.
#include <fmt/format.h>

#include "base/log.h"
#include "engine/ui/refs.h"
#include "gameplay/session/ad_calls.h"
#include "gameplay/session/game_controller.h"
#include "storage/pref_keys.h"
#include "storage/stored_numbers.h"

namespace curbside {

namespace {
// Fixed volume the tracks return to on resume; the level they had before the pause is not kept.
constexpr float kResumeMusicVolume = 0.5f;
}  // namespace

// ---------------------------------------------------------------- pause and settings

void GameController::PuseMethod() {
  // Stops the level without leaving it: tracks muted, time halted, level and car switched off.
  // ResumeButton() undoes each of these, so a change here needs its counterpart there.
  for (auto& track : audioSources)
    if (AudioSource* a = track.get()) a->volume = 0;
  show(pausePanel);
  // Done while the car is still active, so that the search can meet it; ResumeButton() switches
  // the car on before its own search for the same reason.
  if (VehicleController* vc = sceneVehicle()) vc->fuelConsumption = false;
  engine().setTimeScale(0);
  setLevelAndCarActive(false);
  hide(controllerbtnsObj);
  // Ads are asked for once per pause: a repeated call finds the flag set, and ResumeButton()
  // clears it.
  if (!isshowonce) {
    isshowonce = true;
    showRectangularad();
    withAds([](AllAdsSettings& ads) { ads.ShowInterstitialThanVideoNetAd(); });
  }
}

void GameController::ResumeButton() {
  hideRectanguarad();
  isshowonce = false;
  engine().setTimeScale(1);
  setLevelAndCarActive(true);
  for (auto& track : audioSources)
    if (AudioSource* a = track.get()) a->volume = kResumeMusicVolume;
  if (VehicleController* vc = sceneVehicle()) vc->fuelConsumption = true;
  hide(pausePanel);
  show(controllerbtnsObj);
}

void GameController::SettingMethod() {
  engine().setTimeScale(0);
  show(settingPanel);
  setLevelAndCarActive(false);
}

void GameController::CloseSettingMethod() {
  engine().setTimeScale(1);
  setLevelAndCarActive(true);
  if (GameObject* click = engine().find("Button Click"))
    if (auto* a = click->get<AudioSource>()) a->play();
  hide(settingPanel);
}

// ---------------------------------------------------------------- audio

void GameController::SetSlider() {
  Prefs& p = engine().prefs();
  if (Slider* s = volumeSlider.get()) s->setValue(p.GetFloat(keys::kVolume, 1));
  if (Slider* s = sfxSlider.get()) s->setValue(p.GetFloat(keys::kSfx, 1));
}

void GameController::AdjustVolume() {
  Slider* s = volumeSlider.get();
  if (!s) return;
  if (AudioSource* m = music.get()) m->volume = s->value();
  engine().prefs().SetFloat(keys::kVolume, s->value());
}

void GameController::Adjustsfx() {
  Slider* s = sfxSlider.get();
  if (!s) return;
  // Takes in the music source too if the search returns it, so the music volume is put back right
  // after from its own slider.
  for (AudioSource* a : engine().findObjectsOfType<AudioSource>()) a->volume = s->value();
  if (AudioSource* m = music.get())
    if (Slider* v = volumeSlider.get()) m->volume = v->value();
  engine().prefs().SetFloat(keys::kSfx, s->value());
}

void GameController::PlaySongs() {
  const int last = static_cast<int>(audioSources.size()) - 1;
  // Steps on and wraps: with three tracks 0, 1, 2, 0. An empty list gives last = -1, so musicNo
  // becomes 0 and the loop does not run.
  musicNo = musicNo >= last ? 0 : musicNo + 1;
  for (int i = 0; i <= last; ++i)
    if (AudioSource* a = audioSources[i].get()) a->setEnabled(i == musicNo);
}

// ---------------------------------------------------------------- control scheme

void GameController::SetMobileController(int index) {
  engine().setTimeScale(1);
  logInfo(std::to_string(index) + "int valueeeeeee  ");
  Prefs& p = engine().prefs();
  // 0 and 2 are stored, highlighted and close the settings; 1 and 3 switch the scheme without
  // storing it, and any other index does no more than reset the time scale.
  switch (index) {
    case 0:
      VehicleController::setControlScheme(ControlScheme::Buttons);
      // Stored before the highlight is refreshed, as checkcontrollerimg() reads the choice from
      // the store.
      p.SetInt(keys::kControl, 0);
      checkcontrollerimg();
      CloseSettingMethod();
      break;
    case 1:
      VehicleController::setControlScheme(ControlScheme::Gyro);
      break;
    case 2:
      logInfo("insdie this");
      VehicleController::setControlScheme(ControlScheme::SteeringWheel);
      p.SetInt(keys::kControl, 2);
      checkcontrollerimg();
      CloseSettingMethod();
      break;
    case 3:
      VehicleController::setControlScheme(ControlScheme::Joystick);
      break;
    default:
      break;
  }
}

void GameController::checkcontrollerimg() {
  const int value = engine().prefs().GetInt(keys::kControl);
  highlightControlScheme(controllerbtns, value);
  if (value == 0) {
    logInfo("case 1value" + std::to_string(value));
  } else if (value == 2) {
    logInfo("case2 value" + std::to_string(value));
  }
  logInfo("value" + std::to_string(value));
}

// ---------------------------------------------------------------- leaving the scene

void GameController::HomeButton() {
  // Home also drops the top banner; a replay leaves it, since the new level's awake() asks for it
  // again.
  hidebanner();
  hideRectanguarad();
  engine().setTimeScale(1);
  show(loadingPanel);
  engine().loadScene("MainMenu");
}

void GameController::ReplayBUtton() {
  hideRectanguarad();
  engine().setTimeScale(1);
  show(loadingPanel);
  // Ends a countdown still running, so it can't show the HUD while the scene is being left.
  stopAllRoutines();
  engine().loadScene("GamePlay");
}

void GameController::NextBUtton() {
  hideRectanguarad();
  engine().setTimeScale(1);
  show(loadingPanel);
  NextLevel_Click();
}

// Level numbers count from 0, so the last is kLevelCount - 1 and leads to the menu. Otherwise the
// number is stored before the load, because the new scene's awake() picks its level from it: after
// level 3 it reads 4.
void GameController::NextLevel_Click() {
  Prefs& p = engine().prefs();
  const int current = levelPlayed(p.GetInt(keys::kCurrentLevel));
  if (current == kLevelCount - 1) {  // no level after the last
    engine().loadScene("MainMenu");
    return;
  }
  p.SetInt(keys::kCurrentLevel, current + 1);
  engine().loadScene("GamePlay");
}

// These two go by scene number and leave the time scale as it is; HomeButton() and NextBUtton()
// reset it first.
void GameController::loadhome() { engine().loadScene(1); }
void GameController::loadnext() { engine().loadScene(2); }

// ---------------------------------------------------------------- offers

void GameController::watchvideoadbutton() {
  engine().prefs().SetInt(keys::kGameplayCoins, 1);
  withAds([](AllAdsSettings& ads) { ads.ShowVideoNetThanDisplayRewardedVideo(); });
}

// These change nothing but the time scale, so the level and car stay active while time stands
// still.
void GameController::GetExtraTime() { engine().setTimeScale(0); }
void GameController::Back_GetExtraTime() { engine().setTimeScale(1); }
void GameController::backbtn() { engine().setTimeScale(1); }

// ---------------------------------------------------------------- ads

void GameController::showbanner() {
  withAds([](AllAdsSettings& ads) { ads.ShowBannerAd(AdPosition::Top); });
}
void GameController::showRectangularad() {
  withAds([](AllAdsSettings& ads) { ads.ShowRectBannerAd(AdPosition::BottomLeft); });
}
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
