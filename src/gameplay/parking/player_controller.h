// PlayerController: the parking mission on every drivable car. Parking zones freeze the car
// and, by play mode and kind of zone, open the cash panel at once or play the boarding and
// drop-off cut-scenes; water, traffic and pedestrians fail the level after 2 s.
//
// Every decision reads "Mode" and the mode's level number from the store when it is made.
// Element i of each per-level array belongs to level i of its mode; a missing element only
// skips its step, with a warning.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/ui/audio.h"
#include "engine/ui/widgets.h"
#include "gameplay/parking/door_animation.h"
#include "gameplay/session/fail_reason.h"
#include "gameplay/session/timer1.h"

namespace curbside {

class LevelSession;

class PlayerController : public Component {
  CURBSIDE_COMPONENT(PlayerController)
 public:
  // Set when the car is authored, in this order.
  Ref<Image> slider;  ///< parking slider: only emptied and hidden here
  bool isParking = false;
  Ref<GameObject> levelComplete;
  Ref<GameObject> LevelFail;  ///< the level-fail panel
  std::vector<Ref<GameObject>> passengers_TrainigMode;
  std::vector<Ref<GameObject>> passengers_CarrierMode;
  std::vector<Ref<GameObject>> passengers_TimeTrail;
  std::vector<Ref<GameObject>> passengers_TrainigMode_hide;
  std::vector<Ref<GameObject>> passengers_CarrierMode_Hide;
  std::vector<Ref<GameObject>> passengers_TimeTrail_hide;
  std::vector<Ref<GameObject>> passengers_CarrierMode_DropPoint;
  std::vector<Ref<GameObject>> passengers_TimeTrail_DropPoint;
  std::vector<Ref<GameObject>> pickPointsCarrierMode;
  std::vector<Ref<GameObject>> DropPointsCarrierMode;
  std::vector<Ref<GameObject>> pickPointsTimeTrailMode;
  std::vector<Ref<GameObject>> DropPointsTimeTrailMode;
  Ref<GameObject> LastCamera;  ///< cut-scene camera
  Ref<GameObject> carDoorLeft;
  Ref<GameObject> ScreenBlack;
  bool carInPoint = false;       ///< from the last zone's isCarInPoint
  bool isCompletePoint = false;  ///< from the last zone's isLevelCompletePoint
  Ref<DoorAnimation> carDoorCloseAnimator;
  Ref<DoorAnimation> carDoorOpenAnimator;
  bool isLevelComplete = false;
  Ref<GameObject> cashPanel;
  Ref<GameObject> sounds;
  Ref<AudioListener> cameraAudioListner;
  /// The mission clock, whose time a finish keeps; set by the scene, as the clock hides with
  /// the HUD in the cut-scenes before the finish (found at the start when unset).
  Ref<Timer1> missionClock;

  void start() override;
  void onTriggerEnter(GameObject& other) override;
  void onTriggerExit(GameObject& other) override;
  void onCollisionEnter(GameObject& other) override;
  void reflect(Reflector& r) override;

  void LevelCompleted();
  void CarInAnimation();
  void GoForDropPoint();
  void CarOutAnimationFinal();
  void waitForCashPanel();
  void WaitForLevelComplete();
  void LevelFailMethod();
  void Park_Car();
  void ScreenBlackMethod(bool value);
  void ParkingSlider(bool value);

 private:
  Routine WaitForCarInAnimation();
  /// Run as a delayed call by name, so it is registered as an operation too.
  void WaitForLevelFail();

  int playMode() const;
  /// The level number within `mode` (its per-mode key); 0 for no mode.
  int modeLevel(int mode) const;
  void parkIn(GameObject& zone);
  void setFrozen(bool frozen);
  void setOwnColliderEnabled(bool enabled);
  void setDoorAnimation(bool playing);
  void hideHud();
  /// Keeps the first cause of a coming fail: the failed panel says it when it shows.
  void noteFailReason(FailReason reason);
  /// Element `level` of a per-level array; empty, with a warning, past its end.
  Ref<GameObject> entry(const std::vector<Ref<GameObject>>& list, std::string_view name,
                        int level) const;

  Ref<LevelSession> gameController;  ///< the level's session
  std::optional<FailReason> pendingFailReason_;
};

}  // namespace curbside
