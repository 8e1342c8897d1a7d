/*
 * Exercises a parking mission from the moment the car enters a zone, hits something or drives into
 * water. Parking in a pick-up or drop zone freezes the car and starts delayed steps for the black
 * screen, the cut-scene camera, the passenger and finally the drop point or the cash panel. A
 * collision or water leads to the fail panel about two seconds later, and the "Fail" key in the
 * prefs keeps later collisions from scheduling it again. The tests step time to just before and
 * just after each delayed step, so the order of the seconds() calls and their running total
 * matter.
 */
#include "gameplay/parking/player_controller.h"

#include <gtest/gtest.h>

#include <ostream>

#include "cameras/follow_camera.h"
#include "engine/physics.h"
#include "engine/ui/refs.h"
#include "gameplay/parking/door_animation.h"
#include "gameplay/parking/parking_in_out_checker.h"
#include "gameplay/session/timer1.h"
#include "scenes/parking_fixture.h"
#include "vehicle/vehicle.h"

namespace curbside {
namespace {

using testing::ParkingFixture;

class PlayerControllerTest : public ParkingFixture {
 protected:
  // Looked up through the mission's left door, so it follows whichever car the current scene has.
  DoorAnimation& door() { return *mission().carDoorLeft->get<DoorAnimation>(); }
  bool hud() { return active(gc().hud.gamePlayUI); }
  bool failPanel() { return active(mission().LevelFail); }
  /// A zone of the scene made by hand, for the kinds the layouts do not have.
  GameObject& zone(const char* name, const char* tag) {
    // The tag decides how the car reacts; the tests below use "park_collider", "Human" and
    // "arrow".
    GameObject& z = engine.createObject(name);
    z.tag = tag;
    return z;
  }
};

// ---------------------------------------------------------------- career and time trial

struct ModeCase {
  int mode;
  const char* layout;
  // The career timeline logs "Drop Point" on arrival and the time trial one does not; the rest of
  // the timeline is the same for both.
  bool logsDropPoint;
  friend std::ostream& operator<<(std::ostream& o, const ModeCase& c) { return o << c.layout; }
};

class MissionTimeline : public PlayerControllerTest,
                        public ::testing::WithParamInterface<ModeCase> {};

TEST_P(MissionTimeline, PickUpThenDropPointFollowTheirTimeline) {
  const ModeCase c = GetParam();
  const std::string layout = c.layout;
  parkAndStart(c.mode);
  PlayerController& pc = mission();
  GameObject& pickUp = path(layout + "/PickUpZone");
  GameObject& drop = path(layout + "/DropPoint");

  // Times in the remarks count from this call and are sums of the steps: 0.95 + 0.1 + 0.7 + 0.15 =
  // 1.9 s.
  enter(pickUp);  // 0 s: parked, screen black
  EXPECT_TRUE(frozen());
  EXPECT_FALSE(colliderOn());
  EXPECT_FALSE(hud());
  EXPECT_TRUE(active(pc.ScreenBlack));
  EXPECT_TRUE(pc.carInPoint);
  EXPECT_FALSE(pc.isCompletePoint);
  seconds(0.95);
  EXPECT_FALSE(active(pc.LastCamera));
  seconds(0.1);  // 1.05 s: the cut-scene camera
  EXPECT_TRUE(active(pc.LastCamera));
  EXPECT_TRUE(active(pc.ScreenBlack));
  seconds(0.7);  // 1.75 s
  EXPECT_TRUE(active(pc.ScreenBlack));
  EXPECT_FALSE(door().enabled());
  seconds(0.15);  // 1.9 s: the passenger boards
  EXPECT_FALSE(active(pc.ScreenBlack));
  EXPECT_FALSE(active(layout + "/PassengerWaiting"));
  EXPECT_TRUE(active(layout + "/PassengerRiding"));
  EXPECT_TRUE(door().enabled());
  // A yaw of 90 degrees is the open door.
  EXPECT_NEAR(pc.carDoorLeft->localEulerAngles().y, 90, 0.01);
  // The total is 6.95 s here and 7.1 s after the next step, which places the return to driving
  // between the two.
  seconds(5.05);  // 6.95 s
  EXPECT_FALSE(active(drop));
  EXPECT_TRUE(frozen());
  seconds(0.15);  // 7.1 s: back to driving, on to the drop point
  EXPECT_TRUE(active(drop));
  EXPECT_FALSE(active(pickUp));
  EXPECT_FALSE(active(pc.LastCamera));
  EXPECT_TRUE(hud());
  EXPECT_FALSE(frozen());
  EXPECT_TRUE(colliderOn());
  EXPECT_FALSE(door().enabled());
  EXPECT_FALSE(active(pc.cashPanel));

  // The pick-up's lines are dropped so that the log checks below can be met only by the drop
  // point.
  trace.clear();
  enter(drop);  // 0 s at the drop point
  EXPECT_TRUE(frozen());
  EXPECT_TRUE(active(pc.ScreenBlack));
  // The two flags swap: a pick-up sets carInPoint and clears isCompletePoint, a drop point does
  // the opposite.
  EXPECT_FALSE(pc.carInPoint);
  EXPECT_TRUE(pc.isCompletePoint);
  seconds(1.05);
  EXPECT_TRUE(active(pc.LastCamera));
  seconds(0.85);  // 1.9 s: the passenger gets out
  EXPECT_FALSE(active(layout + "/PassengerRiding"));
  EXPECT_TRUE(active(layout + "/PassengerDropped"));
  EXPECT_TRUE(door().enabled());
  // Getting out plays with the controller taken from carDoorOpenAnimator.
  EXPECT_EQ(door().controller, pc.carDoorOpenAnimator->controller);
  EXPECT_TRUE(traced("log: final"));
  EXPECT_EQ(traced("log: Drop Point"), c.logsDropPoint);
  // 1.05 + 0.85 + 4.85 = 6.75 s. The cash panel opens before 6.9 s, slightly earlier than the 7 s
  // step that hands back control after a pick-up.
  seconds(4.85);  // 6.75 s
  EXPECT_FALSE(active(pc.cashPanel));
  EXPECT_TRUE(active(pc.sounds));
  seconds(0.15);  // 6.9 s: the cash panel
  EXPECT_TRUE(active(pc.cashPanel));
  EXPECT_FALSE(active(pc.sounds));
  EXPECT_TRUE(active(pc.LastCamera));  // only the way to a drop point switches it off
}

INSTANTIATE_TEST_SUITE_P(Modes, MissionTimeline,
                         ::testing::Values(ModeCase{2, "CareerLevels/Level1", true},
                                           ModeCase{3, "TimeTrialLevels/Level1", false}));

// With both flags set, both endings run: the cash panel opens by 6.9 s, and the step near 7 s
// still shows the drop point and frees the car.
TEST_F(PlayerControllerTest, PickUpThatAlsoEndsOpensTheCashPanelAndStillShowsTheDropPoint) {
  parkAndStart(2, 1);
  PlayerController& pc = mission();
  enter("CareerLevels/Level2/PickUpZone");
  EXPECT_TRUE(pc.carInPoint);
  EXPECT_TRUE(pc.isCompletePoint);
  seconds(1.9);
  EXPECT_TRUE(active("CareerLevels/Level2/PassengerRiding"));
  seconds(4.85);  // 6.75 s
  EXPECT_FALSE(active(pc.cashPanel));
  seconds(0.15);  // 6.9 s
  EXPECT_TRUE(active(pc.cashPanel));
  EXPECT_FALSE(active("CareerLevels/Level2/DropPoint"));
  seconds(0.2);  // 7.1 s
  EXPECT_TRUE(active("CareerLevels/Level2/DropPoint"));
  EXPECT_TRUE(hud());
  EXPECT_FALSE(frozen());
}

TEST_F(PlayerControllerTest, ZoneOfNeitherKindOnlyLogsAndLeavesTheCarParked) {
  parkAndStart(2);
  GameObject& plain = zone("PlainBay", "park_collider");
  // The checker keeps its default settings, which make it neither a pick-up nor a drop point.
  plain.add<ParkingInOutChecker>();
  enter(plain);
  seconds(2);
  EXPECT_TRUE(traced("log: Fount"));
  EXPECT_TRUE(traced("log: Mode"));
  EXPECT_FALSE(active(mission().ScreenBlack));
  EXPECT_TRUE(frozen());
  EXPECT_FALSE(hud());
  // Together with the 2 s above this passes the 7.1 s of a full timeline, so no delayed step is
  // left that could free the car or open the panel.
  seconds(6);
  EXPECT_FALSE(active(mission().cashPanel));
  EXPECT_TRUE(frozen());
}

TEST_F(PlayerControllerTest, MissingPerLevelObjectsAreSkippedWithAWarning) {
  // Career level 5 played on layout 0: the per-level arrays end at level 1.
  park(2);
  // Changed after the scene is set up, so the layout stays that of level 0 while the per-level
  // lookups use 5.
  prefs().SetInt("CurrentLevel_CarrierMode", 5);
  seconds(6.1);
  enter("CareerLevels/Level1/PickUpZone");
  seconds(1.9);
  EXPECT_TRUE(hasWarning("passengers_CarrierMode_Hide has no element 5"));
  // The passenger to hide could not be looked up, so the one in the layout remains visible.
  EXPECT_TRUE(active("CareerLevels/Level1/PassengerWaiting"));
  // 1.9 + 5.2 = 7.1 s, just past the step that shows the drop point and returns control.
  seconds(5.2);
  EXPECT_TRUE(hasWarning("DropPointsCarrierMode has no element 5"));
  EXPECT_FALSE(frozen());  // the rest of the step still hands control back
}

// ---------------------------------------------------------------- training

class PlainTraining : public PlayerControllerTest, public ::testing::WithParamInterface<int> {};

TEST_P(PlainTraining, ParkingOpensTheCashPanelAtOnceWithoutReadingTheZone) {
  const int level = GetParam();
  parkAndStart(1, level);
  PlayerController& pc = mission();
  // Reading the zone would rewrite these flags, so finding both still true shows that it was
  // skipped.
  pc.carInPoint = pc.isCompletePoint = true;  // left from an earlier zone
  // Levels count from 0 but the scene's names from 1, so level 3 parks in "Level4".
  enter("TrainingLevels/Level" + std::to_string(level + 1) + "/ParkingZone");
  EXPECT_TRUE(active(pc.cashPanel));
  EXPECT_FALSE(active(pc.sounds));
  EXPECT_FALSE(active(pc.ScreenBlack));
  EXPECT_TRUE(frozen());
  EXPECT_TRUE(pc.carInPoint);
  EXPECT_TRUE(pc.isCompletePoint);
  // Past the 1.05 s at which a boarding sequence would have switched the camera on.
  seconds(2);
  EXPECT_FALSE(active(pc.LastCamera));
}

INSTANTIATE_TEST_SUITE_P(Levels0To3, PlainTraining, ::testing::Values(0, 1, 2, 3));

TEST_F(PlayerControllerTest, TrainingFromLevel4BoardsAndNeverHeadsForADropPoint) {
  parkAndStart(1, 4);
  PlayerController& pc = mission();
  // Tilt and roll start away from zero so that overwriting them while opening the door would be
  // noticed.
  pc.carDoorLeft->setLocalEulerAngles({10, 0, 5});  // only the door's yaw swings it open
  enter("TrainingLevels/Level5/PickUpZone");
  EXPECT_TRUE(active(pc.ScreenBlack));
  EXPECT_FALSE(active(pc.cashPanel));
  seconds(1.9);
  EXPECT_TRUE(active("TrainingLevels/Level5/PassengerRiding"));
  EXPECT_FALSE(active("TrainingLevels/Level5/PassengerWaiting"));
  EXPECT_TRUE(door().enabled());
  const Vec3 open = pc.carDoorLeft->localEulerAngles();
  EXPECT_NEAR(open.x, 10, 0.01);
  EXPECT_NEAR(open.y, 90, 0.01);
  EXPECT_NEAR(open.z, 5, 0.01);
  seconds(5.2);  // 7.1 s
  // Here the sequence ends in the cash panel instead of a drive to a drop point, so the car stays
  // frozen, the HUD stays hidden, and the camera and the door animation stay on.
  EXPECT_TRUE(active(pc.cashPanel));
  EXPECT_TRUE(active(pc.LastCamera));
  EXPECT_TRUE(frozen());
  EXPECT_FALSE(hud());
  EXPECT_TRUE(door().enabled());
}

TEST_F(PlayerControllerTest, WithoutAModeParkingOnlyFreezesTheCar) {
  parkAndStart(0);
  PlayerController& pc = mission();
  // The slider is made visible and partly filled first, so that hiding and emptying it can be
  // observed.
  pc.slider->gameObject().setActive(true);
  pc.slider->fillAmount = 0.6f;
  enter("TrainingLevels/Level1/ParkingZone");
  EXPECT_TRUE(frozen());
  EXPECT_FALSE(colliderOn());
  EXPECT_FALSE(hud());
  EXPECT_FALSE(active(pc.slider->gameObject()));
  EXPECT_EQ(pc.slider->fillAmount, 0);
  // Longer than the 7.1 s of a boarding sequence, so none was started.
  seconds(10);
  EXPECT_FALSE(active(pc.ScreenBlack));
  EXPECT_FALSE(active(pc.cashPanel));
  EXPECT_FALSE(active(gc().hud.LevelComplete));
}

// ---------------------------------------------------------------- collisions and water

struct TrafficCase {
  int mode, level;
  const char* traffic;
  // Whether the hit counts; the same value is expected for the vibration, the freeze, the hidden
  // HUD, the panel and the stored "Fail".
  bool fails;
  friend std::ostream& operator<<(std::ostream& o, const TrafficCase& c) {
    return o << "Mode " << c.mode << " level " << c.level;
  }
};

class TrafficCollision : public PlayerControllerTest,
                         public ::testing::WithParamInterface<TrafficCase> {};

TEST_P(TrafficCollision, FailsExceptInTheFirstTwoTrainingLevels) {
  const TrafficCase c = GetParam();
  parkAndStart(c.mode, c.level);
  collide(path(c.traffic));
  EXPECT_EQ(traced("vibrate: "), c.fails);
  EXPECT_EQ(frozen(), c.fails);
  EXPECT_EQ(hud(), !c.fails);
  // The fail panel is due about 2 s after the hit: still hidden at 1.95 s, decided by 2.05 s.
  seconds(1.95);
  EXPECT_FALSE(failPanel());
  seconds(0.1);
  EXPECT_EQ(failPanel(), c.fails);
  EXPECT_EQ(prefs().GetInt("Fail"), c.fails ? 1 : 0);
}

// Levels count from 0, so the spared ones are 0 and 1 of mode 1. The last case hits the same
// traffic with no mode set and fails, which ties the exception to training and not to the object.
INSTANTIATE_TEST_SUITE_P(
    Modes, TrafficCollision,
    ::testing::Values(TrafficCase{1, 0, "TrainingLevels/Level1/Traffic", false},
                      TrafficCase{1, 1, "TrainingLevels/Level2/Traffic", false},
                      TrafficCase{1, 2, "TrainingLevels/Level3/Traffic", true},
                      TrafficCase{1, 4, "TrainingLevels/Level5/Traffic", true},
                      TrafficCase{2, 0, "CareerLevels/Level1/Traffic", true},
                      TrafficCase{3, 0, "TimeTrialLevels/Level1/Traffic", true},
                      TrafficCase{0, 0, "TrainingLevels/Level1/Traffic", true}));

TEST_F(PlayerControllerTest, PedestriansFailEveryLevelAndTheListenerGoesQuiet) {
  // Training level 0 forgives traffic, so a fail here shows that pedestrians are treated
  // separately.
  parkAndStart(1, 0);
  collide(zone("Walker", "Human"));
  EXPECT_TRUE(traced("vibrate: "));
  seconds(2.05);
  EXPECT_TRUE(failPanel());
  EXPECT_FALSE(mission().cameraAudioListner->enabled());

  parkAndStart(3);
  collide(path("TimeTrialLevels/Level1/Pedestrian"));  // tagged "public"
  seconds(2.05);
  EXPECT_TRUE(failPanel());
}

TEST_F(PlayerControllerTest, FailFlagGuardsRepeatsButEveryScheduledFailStillRuns) {
  parkAndStart(2);
  PlayerController& pc = mission();
  pc.LevelFailMethod();
  // The calls are made at 0 s and 1 s and each has its own 2 s delay, so the panel is opened at
  // about 2 s and again at about 3 s.
  seconds(1);
  pc.LevelFailMethod();  // within the 2 s: scheduled again, same outcome
  seconds(1.05);
  EXPECT_TRUE(failPanel());
  EXPECT_EQ(prefs().GetInt("Fail"), 1);
  hide(pc.LevelFail);
  seconds(1);
  EXPECT_TRUE(failPanel());  // the second call's run

  hide(pc.LevelFail);
  trace.clear();
  // "Fail" is already 1, so this hit vibrates without scheduling another fail.
  collide(path("CareerLevels/Level1/Traffic"));
  EXPECT_TRUE(traced("vibrate: "));  // still felt
  // Longer than the 2 s delay, so a newly scheduled fail would have shown by now.
  seconds(2.5);
  EXPECT_FALSE(failPanel());  // but nothing is scheduled

  // The flag stays in the store until the next car starts.
  park(2);
  EXPECT_EQ(prefs().GetInt("Fail"), 0);
}

TEST_F(PlayerControllerTest, WaterStopsTheCameraAndFailsEvenAfterAFail) {
  parkAndStart(2);
  PlayerController& pc = mission();
  GameObject& water = path("CareerLevels/Level1/Water");
  enter(water);
  // The follow camera is switched off while the car is left unfrozen, unlike after a collision.
  EXPECT_FALSE(engine.findObjectOfType<FollowCamera>()->enabled());
  EXPECT_FALSE(hud());
  EXPECT_FALSE(frozen());
  seconds(1.95);
  EXPECT_FALSE(failPanel());
  seconds(0.1);
  EXPECT_TRUE(failPanel());
  EXPECT_EQ(prefs().GetInt("Fail"), 1);

  hide(pc.LevelFail);
  enter(water);  // "Fail" is not consulted here
  seconds(2.05);
  EXPECT_TRUE(failPanel());
}

TEST_F(PlayerControllerTest, WaterWithoutAFollowCameraStillFails) {
  parkAndStart(2);
  FollowCamera* camera = engine.findObjectOfType<FollowCamera>();
  // Only the component goes; its object stays in the scene. The water must then warn about the
  // camera and still schedule the fail.
  camera->gameObject().removeComponent(*camera);
  frames(1);
  enter("CareerLevels/Level1/Water");
  EXPECT_TRUE(hasWarning("no follow camera"));
  seconds(2.05);
  EXPECT_TRUE(failPanel());
}

TEST_F(PlayerControllerTest, ArrowsVanishAndLeavingAZoneEmptiesTheSlider) {
  parkAndStart(0);
  PlayerController& pc = mission();
  GameObject& arrow = zone("Arrow", "arrow");
  enter(arrow);
  EXPECT_FALSE(arrow.activeSelf());

  // Sets up a parking attempt in progress by hand, so that leaving the zone has a flag, a fill and
  // a visible slider to reset.
  pc.isParking = true;
  pc.slider->gameObject().setActive(true);
  pc.slider->fillAmount = 0.4f;
  leave(path("TrainingLevels/Level1/ParkingZone"));
  EXPECT_FALSE(pc.isParking);
  EXPECT_EQ(pc.slider->fillAmount, 0);
  EXPECT_FALSE(pc.slider->gameObject().activeSelf());
  EXPECT_FALSE(frozen());  // leaving is not parking
}

TEST_F(PlayerControllerTest, ParkingHappensWhateverTheCarsSpeed) {
  parkAndStart(1, 0);
  // The car is set moving at 25 along z, yet entering the zone parks it and opens the panel just
  // as for a standing car.
  car()->get<Rigidbody>()->setVelocity({0, 0, 25});
  enter("TrainingLevels/Level1/ParkingZone");
  EXPECT_TRUE(frozen());
  EXPECT_TRUE(active(mission().cashPanel));
}

TEST_F(PlayerControllerTest, CompletingStopsTheClockRecordsProgressAndSilences) {
  // CurrentLevel equals UnlockLevel, so finishing level 3 raises the unlocked level to 4, while
  // the completed mark uses the number just played, Completedlevel3.
  prefs().SetInt("CurrentLevel", 3);
  prefs().SetInt("UnlockLevel", 3);
  parkAndStart(2);
  PlayerController& pc = mission();
  // Called directly, so these results do not depend on parking or on the pay being counted first.
  pc.WaitForLevelComplete();
  EXPECT_FALSE(clock().isGameStarted);
  EXPECT_EQ(prefs().GetInt("UnlockLevel"), 4);
  EXPECT_EQ(prefs().GetInt("Completedlevel3"), 1);
  EXPECT_TRUE(active(pc.levelComplete));
  EXPECT_FALSE(pc.cameraAudioListner->enabled());
}

}  // namespace
}  // namespace curbside
