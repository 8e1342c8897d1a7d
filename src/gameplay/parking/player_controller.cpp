/*
 * Turns the car's contacts into the course of a mission. Entering a parking zone freezes the car,
 * and LevelCompleted then either shows the cash panel at once or starts a timed scene that leads
 * to the drop point or to the panel. The panel's count ends by calling WaitForLevelComplete, which
 * records the result. Water, traffic and people lead to WaitForLevelFail after a delay instead.
 * The steps share the two flags read from the zone, the frozen body, the car's own collider and
 * the stored kFail value, which marks the mission as failed.
 */
#include "gameplay/parking/player_controller.h"

#include <fmt/format.h>

#include "base/log.h"
#include "cameras/follow_camera.h"
#include "engine/physics.h"
#include "engine/ui/refs.h"
#include "gameplay/parking/mission_ghost.h"
#include "gameplay/parking/parking_in_out_checker.h"
#include "gameplay/session/level_session.h"
#include "gameplay/session/timer1.h"
#include "storage/mode_progress.h"
#include "storage/pref_keys.h"
#include "vehicle/vehicle.h"

namespace curbside {

namespace {

constexpr int kTraining = 1, kCareer = 2, kTimeTrial = 3;
// Training levels from this one on board a passenger; the earlier ones are plain parking.
constexpr int kFirstBoardingLevel = 4;
constexpr float kFailDelay = 2;
constexpr double kCameraDelay = 1, kClearDelay = 0.8;
// Counted from the moment the screen clears, which is 1 + 0.8 = 1.8 seconds after parking, so the
// panel opens about 6.8 seconds after the car stops.
constexpr float kCashPanelDelay = 5;
// Counted from the same moment, so driving resumes about 7 seconds after the pick-up.
constexpr float kDropPointDelay = 5.2f;
constexpr float kDoorOpenYaw = 90;

}  // namespace

int PlayerController::playMode() const { return engine().prefs().GetInt(keys::kMode); }

// An unknown mode gives 0, which is also a real level, so callers have to test the mode itself
// before they rely on the number.
int PlayerController::modeLevel(int mode) const {
  const Prefs& p = engine().prefs();
  switch (mode) {
    case kTraining:
      return p.GetInt(keys::kCurrentLevelTrainingMode);
    case kCareer:
      return p.GetInt(keys::kCurrentLevelCarrierMode);
    case kTimeTrial:
      return p.GetInt(keys::kCurrentLevelTimeTrail);
    default:
      return 0;
  }
}

void PlayerController::start() {
  gameController = LevelSession::of(engine());
  // A clock set in the scene wins; the search only fills an empty reference.
  if (!missionClock) missionClock = engine().findObjectOfType<Timer1>();
  // The value lives in the preferences and outlasts the scene. Left at 1 from an earlier failure,
  // it would make LevelFailMethod return at once and noteFailReason ignore every reason.
  engine().prefs().SetInt(keys::kFail, 0);
}

// ---------------------------------------------------------------- contacts

void PlayerController::onTriggerEnter(GameObject& other) {
  const std::string& tag = other.tag;
  // Water does not go through LevelFailMethod: the body is not frozen here, so the car can go on
  // moving while the camera stops following it.
  if (tag == "water") {
    if (auto* camera = engine().findObjectOfType<FollowCamera>())
      camera->setEnabled(false);
    else
      logWarning("PlayerController: no follow camera in the scene to stop at the water");
    hideHud();
    noteFailReason(FailReason::Water);
    invoke("WaitForLevelFail", kFailDelay);
  }
  if (tag == "arrow") other.setActive(false);
  if (tag == "park_collider") parkIn(other);
}

void PlayerController::parkIn(GameObject& zone) {
  // The car is held from the first contact; GoForDropPoint is what releases it again.
  setFrozen(true);
  const int mode = playMode();
  // Training levels 0 to 3 end without a passenger, and LevelCompleted does not look at the flags
  // for them. From training level 4, and in both other modes, the flags decide which scene plays.
  const bool readsFlags = (mode == kTraining && modeLevel(kTraining) >= kFirstBoardingLevel) ||
                          mode == kCareer || mode == kTimeTrial;
  if (readsFlags) {
    if (auto* kind = zone.get<ParkingInOutChecker>()) {
      carInPoint = kind->isCarInPoint;
      isCompletePoint = kind->isLevelCompletePoint;
    } else {
      logWarning(
          fmt::format("PlayerController: parking zone {} has no ParkingInOutChecker", zone.path()));
    }
    if (mode == kCareer) logInfo("Mode");
  }
  // No further zone counts until the drop point is opened.
  setOwnColliderEnabled(false);
  // Called last because the scene it starts reads the flags set above, 1.8 seconds later.
  LevelCompleted();
}

void PlayerController::onTriggerExit(GameObject& other) {
  if (other.tag != "park_collider") return;
  isParking = false;
  if (Image* s = slider.get()) s->fillAmount = 0;
  ParkingSlider(false);
}

void PlayerController::onCollisionEnter(GameObject& other) {
  const std::string& tag = other.tag;
  if (tag == "trafic") {
    const int level = modeLevel(kTraining);
    // Traffic is forgiven on training levels 0 and 1 only; from level 2 a hit fails the mission.
    // The level is read for every mode but counts only when training is being played.
    const bool practice = playMode() == kTraining && (level == 0 || level == 1);
    if (!practice) {
      engine().vibrate();
      noteFailReason(FailReason::Traffic);
      LevelFailMethod();
    }
  }
  // People have no practice exception: hitting one fails the mission in every mode and at every
  // level.
  if (tag == "public" || tag == "Human") {
    engine().vibrate();
    noteFailReason(FailReason::Pedestrian);
    LevelFailMethod();
  }
}

// ---------------------------------------------------------------- the mission

void PlayerController::LevelCompleted() {
  isParking = false;
  hideHud();
  ParkingSlider(false);
  if (Image* s = slider.get()) s->fillAmount = 0;
  const int mode = playMode();
  // This limit must agree with the one in parkIn: a level sent to the scene below without its
  // flags read would play by whatever values they held before.
  if (mode == kTraining && modeLevel(kTraining) < kFirstBoardingLevel) {
    show(cashPanel);
    hide(sounds);
  } else if (mode == kTraining || mode == kCareer || mode == kTimeTrial) {
    ScreenBlackMethod(true);
    startRoutine(WaitForCarInAnimation());
  }
}

// LevelCompleted has already blackened the screen, so the switch to LastCamera after 1 second
// happens out of sight and the picture returns 0.8 seconds later.
Routine PlayerController::WaitForCarInAnimation() {
  co_await waitSeconds(kCameraDelay);
  show(LastCamera);
  co_await waitSeconds(kClearDelay);
  ScreenBlackMethod(false);
  // Boarding is tested first, so a zone with both flags plays the boarding scene and then ends in
  // the cash panel, while a zone with only the complete flag plays the drop-off.
  if (carInPoint) {
    CarInAnimation();
    if (isCompletePoint) invoke("waitForCashPanel", kCashPanelDelay);
  } else if (isCompletePoint) {
    CarOutAnimationFinal();
    invoke("waitForCashPanel", kCashPanelDelay);
    logInfo("final");
  } else {
    logInfo("Fount");
  }
}

void PlayerController::CarInAnimation() {
  if (GameObject* door = carDoorLeft.get()) {
    // Only the yaw is set; the door keeps its own pitch and roll.
    const Vec3 e = door->localEulerAngles();
    door->setLocalEulerAngles({e.x, kDoorOpenYaw, e.z});
  }
  const int mode = playMode();
  const int i = modeLevel(mode);
  // Training schedules no drop point. Its mission goes on to the cash panel only if the zone also
  // has the complete flag, which WaitForCarInAnimation handles.
  if (mode == kTraining) {
    hide(entry(passengers_TrainigMode_hide, "passengers_TrainigMode_hide", i));
    show(entry(passengers_TrainigMode, "passengers_TrainigMode", i));
    setDoorAnimation(true);
  } else if (mode == kCareer) {
    hide(entry(passengers_CarrierMode_Hide, "passengers_CarrierMode_Hide", i));
    show(entry(passengers_CarrierMode, "passengers_CarrierMode", i));
    setDoorAnimation(true);
    // The call is delayed so that the boarding can play before the camera and the zones change.
    invoke("GoForDropPoint", kDropPointDelay);
  } else if (mode == kTimeTrial) {
    hide(entry(passengers_TimeTrail_hide, "passengers_TimeTrail_hide", i));
    show(entry(passengers_TimeTrail, "passengers_TimeTrail", i));
    setDoorAnimation(true);
    invoke("GoForDropPoint", kDropPointDelay);
  }
}

void PlayerController::GoForDropPoint() {
  hide(LastCamera);
  if (LevelSession* session = gameController.get()) session->shown().drivingHudShown(true);
  const int mode = playMode();
  const int i = modeLevel(mode);
  if (mode == kCareer) {
    setDoorAnimation(false);
    hide(entry(pickPointsCarrierMode, "pickPointsCarrierMode", i));
    show(entry(DropPointsCarrierMode, "DropPointsCarrierMode", i));
  } else if (mode == kTimeTrial) {
    setDoorAnimation(false);
    hide(entry(pickPointsTimeTrailMode, "pickPointsTimeTrailMode", i));
    show(entry(DropPointsTimeTrailMode, "DropPointsTimeTrailMode", i));
  } else {
    // Training has no drop point, so the car stays frozen and its collider stays off.
    return;
  }
  // The pick-up zone is hidden by now, so the collider meets only the drop point.
  setOwnColliderEnabled(true);
  // Undoes the freeze made in parkIn. The next parking contact runs parkIn again, this time with
  // the drop point's flags.
  setFrozen(false);
}

void PlayerController::CarOutAnimationFinal() {
  const int mode = playMode();
  const int i = modeLevel(mode);
  if (mode == kCareer) {
    // This is the passenger that CarInAnimation showed at the same level; a separate object stands
    // in at the drop point.
    hide(entry(passengers_CarrierMode, "passengers_CarrierMode", i));
    show(entry(passengers_CarrierMode_DropPoint, "passengers_CarrierMode_DropPoint", i));
  } else if (mode == kTimeTrial) {
    hide(entry(passengers_TimeTrail, "passengers_TimeTrail", i));
    show(entry(passengers_TimeTrail_DropPoint, "passengers_TimeTrail_DropPoint", i));
  } else {
    return;
  }
  setDoorAnimation(true);
  // The door takes over the controller held by carDoorOpenAnimator, so it can move differently
  // here than at boarding. If the door, its animation or that source is missing, only the swap is
  // skipped.
  if (GameObject* door = carDoorLeft.get())
    if (auto* animation = door->get<DoorAnimation>())
      if (DoorAnimation* open = carDoorOpenAnimator.get()) animation->controller = open->controller;
  if (mode == kCareer) logInfo("Drop Point");
}

// Showing the panel starts LevelCompleteReward's count, so the mission is not recorded until that
// count has finished.
void PlayerController::waitForCashPanel() {
  show(cashPanel);
  hide(sounds);
}

void PlayerController::WaitForLevelComplete() {
  Timer1* clock = missionClock.get();
  // Stopped before anything else, so that the time read further down is the finishing time.
  if (clock) clock->isGameStarted = false;
  if (LevelSession* session = gameController.get()) session->completeLevel();
  // The mission's own progress: done, the next one open, a better time kept.
  Prefs& p = engine().prefs();
  const int mode = playMode();
  // The length of the mode's list serves as its number of missions, so that list needs one entry
  // per mission even where a slot is left empty.
  const size_t missions = mode == modes::kTraining ? passengers_TrainigMode.size()
                          : mode == modes::kCareer ? pickPointsCarrierMode.size()
                                                   : pickPointsTimeTrailMode.size();
  // Read before recordMissionDone, which may replace it; comparing the two readings tells whether
  // this run is a new best. With 50 seconds stored, a run of 48 changes the value and the ghost is
  // kept, while a run of 55 leaves it at 50 and the ghost is not.
  const std::optional<float> best = modes::bestTime(p, mode, modeLevel(mode));
  modes::recordMissionDone(p, mode, modeLevel(mode), static_cast<int>(missions),
                           clock ? clock->elapsed : 0);
  if (auto* ghost = engine().findObjectOfType<MissionGhost>())
    ghost->missionFinished(modes::bestTime(p, mode, modeLevel(mode)) != best);
  show(levelComplete);
  if (AudioListener* listener = cameraAudioListner.get()) listener->setEnabled(false);
}

// ---------------------------------------------------------------- failing

void PlayerController::LevelFailMethod() {
  // kFail becomes 1 only when WaitForLevelFail runs, so this stops new failures after that point,
  // not during the 2 seconds before it.
  if (engine().prefs().GetInt(keys::kFail) == 1) return;
  setFrozen(true);
  hideHud();
  invoke("WaitForLevelFail", kFailDelay);
}

void PlayerController::noteFailReason(FailReason reason) {
  // The first reason wins: hitting traffic and then a person within the delay is reported as
  // traffic. Once the failure is stored, no new reason is taken.
  if (!pendingFailReason_ && engine().prefs().GetInt(keys::kFail) != 1) pendingFailReason_ = reason;
}

void PlayerController::WaitForLevelFail() {
  engine().prefs().SetInt(keys::kFail, 1);
  // Two hits within the delay can bring two calls here. The first reports the reason and clears
  // it, so the second finds none and does not report again.
  if (LevelSession* session = gameController.get(); session && pendingFailReason_)
    session->failBecause(*pendingFailReason_);
  pendingFailReason_.reset();
  show(LevelFail);
  if (AudioListener* listener = cameraAudioListner.get()) listener->setEnabled(false);
}

// ---------------------------------------------------------------- small steps

void PlayerController::Park_Car() { setFrozen(true); }

void PlayerController::ScreenBlackMethod(bool value) { setActive(ScreenBlack, value); }

void PlayerController::ParkingSlider(bool value) {
  if (Image* s = slider.get()) s->gameObject().setActive(value);
}

void PlayerController::setFrozen(bool frozen) {
  // A kinematic body no longer answers to forces, so the car stands still whatever the driver
  // does. MissionGhost records this state with each step.
  if (auto* body = getComponent<Rigidbody>()) body->setKinematic(frozen);
}

void PlayerController::setOwnColliderEnabled(bool enabled) {
  if (auto* box = getComponent<Collider>()) box->setEnabled(enabled);
}

void PlayerController::setDoorAnimation(bool playing) {
  if (GameObject* door = carDoorLeft.get())
    if (auto* animation = door->get<DoorAnimation>()) animation->setEnabled(playing);
}

void PlayerController::hideHud() {
  if (LevelSession* session = gameController.get()) session->shown().drivingHudShown(false);
}

// Gives an empty Ref and a warning when the level is outside the list, so one short list costs a
// single step rather than the whole scene. With 5 entries, levels 0 to 4 are valid and 5 is not. A
// slot in range but left unset comes back empty without a warning.
Ref<GameObject> PlayerController::entry(const std::vector<Ref<GameObject>>& list,
                                        std::string_view name, int level) const {
  if (level >= 0 && level < static_cast<int>(list.size())) return list[level];
  logWarning(fmt::format("PlayerController: {} has no element {} (it has {}); step skipped", name,
                         level, list.size()));
  return {};
}

void PlayerController::reflect(Reflector& r) {
  r.field("slider", slider);
  r.field("isParking", isParking);
  r.field("levelComplete", levelComplete);
  r.field("LevelFail", LevelFail);
  r.field("gameController", gameController);
  r.field("passengers_TrainigMode", passengers_TrainigMode);
  r.field("passengers_CarrierMode", passengers_CarrierMode);
  r.field("passengers_TimeTrail", passengers_TimeTrail);
  r.field("passengers_TrainigMode_hide", passengers_TrainigMode_hide);
  r.field("passengers_CarrierMode_Hide", passengers_CarrierMode_Hide);
  r.field("passengers_TimeTrail_hide", passengers_TimeTrail_hide);
  r.field("passengers_CarrierMode_DropPoint", passengers_CarrierMode_DropPoint);
  r.field("passengers_TimeTrail_DropPoint", passengers_TimeTrail_DropPoint);
  r.field("pickPointsCarrierMode", pickPointsCarrierMode);
  r.field("DropPointsCarrierMode", DropPointsCarrierMode);
  r.field("pickPointsTimeTrailMode", pickPointsTimeTrailMode);
  r.field("DropPointsTimeTrailMode", DropPointsTimeTrailMode);
  r.field("LastCamera", LastCamera);
  r.field("carDoorLeft", carDoorLeft);
  r.field("ScreenBlack", ScreenBlack);
  r.field("carInPoint", carInPoint);
  r.field("isCompletePoint", isCompletePoint);
  r.field("carDoorCloseAnimator", carDoorCloseAnimator);
  r.field("carDoorOpenAnimator", carDoorOpenAnimator);
  r.field("isLevelComplete", isLevelComplete);
  r.field("cashPanel", cashPanel);
  r.field("sounds", sounds);
  r.field("cameraAudioListner", cameraAudioListner);
  r.field("missionClock", missionClock);
  // The names given to invoke, such as "GoForDropPoint" and "waitForCashPanel", also appear here
  // as strings. The compiler does not check them, so renaming a method means changing both places.
  r.op("LevelCompleted", this, &PlayerController::LevelCompleted);
  r.op("CarInAnimation", this, &PlayerController::CarInAnimation);
  r.op("GoForDropPoint", this, &PlayerController::GoForDropPoint);
  r.op("CarOutAnimationFinal", this, &PlayerController::CarOutAnimationFinal);
  r.op("waitForCashPanel", this, &PlayerController::waitForCashPanel);
  r.op("WaitForLevelComplete", this, &PlayerController::WaitForLevelComplete);
  r.op("LevelFailMethod", this, &PlayerController::LevelFailMethod);
  r.op("Park_Car", this, &PlayerController::Park_Car);
  r.op("ScreenBlackMethod", this, &PlayerController::ScreenBlackMethod);
  r.op("ParkingSlider", this, &PlayerController::ParkingSlider);
  r.op("WaitForLevelFail", this, &PlayerController::WaitForLevelFail);
}

}  // namespace curbside
