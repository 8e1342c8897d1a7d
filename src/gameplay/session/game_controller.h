// GameController: the one controller of the "GamePlay" scene. It builds the chosen level
// and car, runs the start countdown, keeps the coin texts, owns the in-level panels, applies
// audio and control settings, records progress and leaves the scene. The other components
// of the scene find it by type and use its references, so those are its interface too.
//
// It is also the car's fuel gauge: the vehicle controller reports its tank to it on every
// physics step while fuel consumption is on.
#pragma once

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/ui/audio.h"
#include "engine/ui/widgets.h"
#include "vehicle/vehicle.h"

namespace curbside {

class CarShooting;

class GameController : public Component, public FuelGauge {
  CURBSIDE_COMPONENT(GameController)
 public:
  // Set in the scene editor.
  std::vector<Template> player;  ///< car templates, in car-selection order
  std::vector<Template> Levels;  ///< level templates, by level index
  std::vector<Ref<GameObject>> Levels_SpawnPoints;
  Ref<GameObject> pausePanel, settingPanel, loadingPanel;
  Ref<GameObject> gamePlayUI;
  Ref<GameObject> controllerbtnsObj;
  Ref<GameObject> fadeoutObject;
  std::vector<Ref<GameObject>> counterTexts;
  std::vector<Ref<AudioSource>> race_countdown;
  Ref<Text> coinsText, levelNo;
  Ref<Text> minutestxt, secondstext;
  Ref<Text> racetext, rewardtext, totalrewardtext;
  Ref<Text> Lvlfailracetext, lvlfailrewardtext, lvlfailtotalrewardtext;
  Ref<Text> lvelcompleteupdatecoins, lvelfailupdatecoins, levelPausecoins;
  Ref<Slider> volumeSlider, sfxSlider;
  Ref<Slider> fuelSlider;
  Ref<GameObject> lowFueltext;
  std::vector<Ref<Image>> controllerbtns;
  Ref<AudioSource> music;
  std::vector<Ref<AudioSource>> audioSources;
  Ref<GameObject> gamePlayMusic;
  Ref<GameObject> LevelComplete;
  Ref<GameObject> levelFailPanel, RespawnPanel;
  Ref<GameObject> outofTime;
  Ref<GameObject> WinParticle;
  Ref<GameObject> checkPointText, CheckPointUI, fuelPointUI;
  Ref<GameObject> shootingInstruction, shootingBtn;
  Ref<GameObject> newTransform;

  // Run-time state.
  Ref<GameObject> NewLevel;
  /// The car being driven: the one built at level start, then each respawned one.
  Ref<GameObject> Newplayer;
  Ref<VehicleController> vehicleController;
  Ref<CarShooting> carShooting;
  bool isshowonce = false;
  int musicNo = 0;
  int Toatalcoins = 0, levelcoins = 0;

  /// Builds the level; runs before the other components of the scene start.
  void awake() override;
  void onDestroy() override;
  void reflect(Reflector& r) override;
  /// Fuel gauge: writes the tank to `fuelSlider` and the low-fuel warning.
  void onFuel(float amount) override;

  // Called by other components.
  void AddCoins(int coins);
  void ShowCoins();
  void callbackcoins();
  void afterupdatecoins();
  void LevelCompleteMethod();
  void destroyenvironment();
  void StartEngine();
  void findVehicleController();

  // Level set-up.
  void Set_Levels();
  void SetPlayerPosition();
  void Starrt_Count();
  void SetSlider();
  void checkcontrollerimg();

  // Pause and settings.
  void PuseMethod();
  void ResumeButton();
  void SettingMethod();
  void CloseSettingMethod();
  void SetMobileController(int index);
  void AdjustVolume();
  void Adjustsfx();
  void PlaySongs();

  // Leaving the scene.
  void HomeButton();
  void ReplayBUtton();
  void NextBUtton();
  void NextLevel_Click();
  void loadhome();
  void loadnext();

  // Offers and car controls.
  void watchvideoadbutton();
  void RestCar();
  void Start_Shooting();
  void Stop_Shooting();
  void GetExtraTime();
  void Back_GetExtraTime();
  void backbtn();

  // Ads.
  void showbanner();
  void showRectangularad();
  void hidebanner();
  void hideRectanguarad();
  void showints();

 private:
  Routine countdownSteps();
  Routine countdownSounds();
  /// The scene's vehicle controller now (the car may have been replaced or removed).
  VehicleController* sceneVehicle() const;
  std::string clockText() const;
  /// Activates or deactivates the level and the car being driven.
  void setLevelAndCarActive(bool active);
};

}  // namespace curbside
