// GameController: the one controller of the "GamePlay" scene. It is the level's session
// (coins, fuel, progress, pause: see LevelSession) and owns the level's HUD (LevelHud: the
// widgets and their texts), showing the session on it. It builds the chosen level and car,
// runs the start countdown, runs the in-level panels, applies audio and control settings
// and leaves the scene. Its editor fields and operations keep their names; the widget
// fields are the HUD's, reflected here.
#pragma once

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/ui/audio.h"
#include "engine/ui/input_action.h"
#include "engine/ui/widgets.h"
#include "gameplay/hud/level_hud.h"
#include "gameplay/session/level_session.h"

namespace curbside {

class CarShooting;

class GameController : public LevelSession, public SessionView, public InputActionHandler {
  CURBSIDE_COMPONENT(GameController)
 public:
  GameController() { view = this; }

  // Set in the scene editor.
  std::vector<Template> player;  ///< car templates, in car-selection order
  std::vector<Template> Levels;  ///< level templates, by level index
  std::vector<Ref<GameObject>> Levels_SpawnPoints;
  LevelHud hud;
  std::vector<Ref<AudioSource>> race_countdown;
  Ref<AudioSource> music;
  std::vector<Ref<AudioSource>> audioSources;
  Ref<GameObject> gamePlayMusic;
  /// Missions of each play mode in a scene of parking missions, whose panels then replay
  /// the mission, go on to the mode's next one or back to the mode screen; empty in a
  /// scene of driving levels.
  std::vector<int> missionCounts;

  // Run-time state.
  Ref<CarShooting> carShooting;
  bool isshowonce = false;
  int musicNo = 0;

  /// Builds the level; runs before the other components of the scene start.
  void awake() override;
  void reflect(Reflector& r) override;
  /// Escape or Start: resume when paused, pause while driving (not in the countdown, nor
  /// over another panel).
  bool onInputAction(InputAction action) override;

  // The session shown on the HUD.
  void coinsChanged(int balance, int attempt) override;
  void balanceChanged(int balance) override;
  void fuelChanged(float amount) override;
  void refuelled() override;
  void carAttached(GameObject* car, VehicleController* vc) override;
  void fuelCanCollected() override;
  void checkpointReached() override;
  void gunTaken() override;
  void gunRemoved() override;
  void drivingHudShown(bool shown) override;
  void musicMuted() override;
  void levelEnded() override;
  void levelFailed() override;
  void failReasonShown(FailReason reason) override;
  void finishReached() override;
  void levelCompleted() override;
  void finishRecorded(const FinishResult& result) override;
  void outOfTimeShown(bool shown) override;
  GameObject* respawnPanel() const override;

  // Operations by name (scripts and buttons); each forwards to the session or the HUD.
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
  /// The way out of a level: the side banner goes, time runs, the loading panel shows.
  void leaveLevel();
  bool inMissions() const { return !missionCounts.empty(); }
  /// Out of the missions to the main menu's mode screen, with no mode left stored.
  void backToModes();
};

}  // namespace curbside
