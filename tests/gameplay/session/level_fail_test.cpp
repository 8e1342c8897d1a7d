/*
 * Sends the player's car into tagged zones of a loaded level and checks how the attempt goes on:
 * failed, respawning, finished, armed, refuelled or pinned in place. Each test starts level 5 as
 * index 4, then enters a zone placed in the level or one made by hand. Results are read from the
 * HUD panels, the preferences, the car's body and the trace of ads and events.
 */
#include "gameplay/session/level_fail.h"

#include <gtest/gtest.h>

#include "engine/ui/refs.h"
#include "engine/ui/render_model.h"
#include "scenes/gameplay_fixture.h"
#include "vehicle/weapon.h"

namespace curbside {
namespace {

using testing::GameplayFixture;

class LevelFailTest : public GameplayFixture {
 protected:
  // Dereferences car(), which is empty once the level or the car is hidden, so a test that needs
  // the component after that must keep a reference from before.
  LevelFail& triggers() { return *car()->get<LevelFail>(); }
  Rigidbody& body() { return *car()->get<Rigidbody>(); }
  Gun& gun() { return *triggers().gun->get<Gun>(); }
  /// A zone of this scene's level with that tag, made by hand.
  GameObject& zone(const char* tag, bool visible = false) {
    // The name differs from the tag, so a reaction to this object can only come from its tag.
    GameObject& z = engine.createObject(std::string("Test") + tag);
    z.tag = tag;
    if (visible) z.add<ShapeRenderer>();
    return z;
  }
};

TEST_F(LevelFailTest, FailZoneWithoutCheckpointFailsAtOnceWithOneAdAndEvent) {
  readyAds();
  prefs().SetInt("TotalCash", 300);
  playAndStart(4);
  // With 0 there is no checkpoint to return to, so the fail zone ends the level; with 1 it would
  // offer a respawn.
  prefs().SetInt("CheckPoint", 0);
  // Taken before the zone is entered, because car() is empty afterwards and triggers() could not
  // be used.
  LevelFail& lf = triggers();
  enter("Level05/FailZones/FailZone1");
  EXPECT_TRUE(lf.isFail);
  EXPECT_TRUE(active(gc().hud.levelFailPanel));
  EXPECT_FALSE(active(gc().NewLevel));
  EXPECT_FALSE(car());  // hidden with the level
  EXPECT_EQ(gc().gamePlayMusic->get<AudioSource>()->volume, 0);
  EXPECT_EQ(text(gc().hud.lvlfailtotalrewardtext), "x 300");
  EXPECT_EQ(count("ad: display show rect bottom-left curbside-rect-banner"), 1);
  EXPECT_EQ(count("event: LevelFailed5"), 1);
  // A second fail zone on the same car asks for nothing more.
  lf.onTriggerEnter(path("Level05/FailZones/FailZone1"));
  EXPECT_EQ(count("event: LevelFailed5"), 1);
}

TEST_F(LevelFailTest, FailZoneAfterACheckpointOnlyOpensTheRespawnPanel) {
  readyAds();
  playAndStart(4);
  enter("Level05/Checkpoints/CheckPoint1");
  // Drops what the start and the checkpoint logged, so the zero counts below speak of the fail
  // zone alone.
  trace.clear();
  enter("Level05/FailZones/FailZone1");
  EXPECT_TRUE(active(gc().hud.RespawnPanel));
  EXPECT_FALSE(active(gc().hud.levelFailPanel));
  EXPECT_TRUE(active(gc().NewLevel));
  EXPECT_EQ(count("ad: display show rect bottom-left curbside-rect-banner"), 0);
  EXPECT_EQ(count("event: LevelFailed5"), 0);
  // The crashed car goes at the end of a frame, so one has to run before car() is checked.
  frames(1);
  EXPECT_FALSE(car());  // the respawn panel removed the crashed car
  EXPECT_FALSE(gc().Newplayer);
}

TEST_F(LevelFailTest, VisibleFinishStopsTheCarAndCompletesThreeSecondsLater) {
  readyAds();
  playAndStart(4);
  GameObject& finish = path("Level05/Finish/FinishLine");
  enter(finish);
  EXPECT_TRUE(triggers().isComplete);
  EXPECT_TRUE(body().isKinematic());
  EXPECT_EQ(body().constraints(), FreezeAll);
  EXPECT_FALSE(finish.get<ShapeRenderer>()->enabled());
  EXPECT_TRUE(active(gc().hud.WinParticle));
  EXPECT_FALSE(active(gc().hud.gamePlayUI));
  enter(finish);  // a second entry is ignored
  // 2.9 s is just short of the 3 s delay; the 0.2 s further down brings the total to 3.1 s, just
  // past it.
  seconds(2.9);
  EXPECT_FALSE(active(gc().hud.LevelComplete));
  // Fetched while the level is still shown, since completion hides it and the controller is read
  // after that.
  auto* vc = engine.findObjectOfType<VehicleController>();
  seconds(0.2);
  EXPECT_TRUE(active(gc().hud.LevelComplete));
  EXPECT_FALSE(vc->fuelConsumption);
  EXPECT_FALSE(active(gc().NewLevel));
  EXPECT_EQ(prefs().GetInt("UnlockLevel"), 1);
  // The preference key carries the zero-based index 4, while the event name below carries the
  // level number 5.
  EXPECT_EQ(prefs().GetInt("Completedlevel4"), 1);
  EXPECT_EQ(count("event: LevelComplete5"), 1);
  EXPECT_EQ(count("ad: display show rect bottom-left curbside-rect-banner"), 1);
}

TEST_F(LevelFailTest, FinishWithoutAShapeLetsTheCarRollOn) {
  playAndStart(4);
  // This zone has no ShapeRenderer, and that alone decides that the car is not frozen; completion
  // still follows after 3 s.
  enter(zone("LevelComplete"));
  EXPECT_FALSE(body().isKinematic());
  EXPECT_EQ(body().constraints(), FreezeNone);
  seconds(3.1);
  EXPECT_TRUE(active(gc().hud.LevelComplete));
}

TEST_F(LevelFailTest, GunPickUpThenRemoval) {
  playAndStart(4);
  GameObject& pickUp = path("Level05/GunPickups/GunPickup1");
  enter(pickUp);
  EXPECT_FALSE(pickUp.activeSelf());
  EXPECT_TRUE(active(triggers().gun));
  EXPECT_TRUE(gun().showCrosshair);
  EXPECT_TRUE(active(gc().hud.shootingBtn));
  EXPECT_TRUE(active(gc().hud.shootingInstruction));
  // The flag runs opposite to its name: 0 while the gun is mounted, 1 once it has been taken away.
  EXPECT_EQ(prefs().GetInt("gun"), 0);
  enter(zone("HideGun"));
  EXPECT_FALSE(active(triggers().gun));
  EXPECT_FALSE(gun().showCrosshair);
  EXPECT_FALSE(active(gc().hud.shootingBtn));
  EXPECT_EQ(prefs().GetInt("gun"), 1);
}

TEST_F(LevelFailTest, FuelCanFillsTheTankToSixtyEvenWhenNotEmpty) {
  playAndStart(4);
  auto* vc = engine.findObjectOfType<VehicleController>();
  // The can sets the amount and does not add to it: 80 drops to 60 and 3 rises to 60.
  for (float before : {80.0f, 3.0f}) {
    vc->fuelAmount = before;
    // Engine and warning text are put in the empty-tank state by hand, so that the can has to undo
    // both, even in the pass that starts at 80.
    vc->stopEngine();
    show(gc().hud.lowFueltext);
    // Each pass needs a new can, because a used one is switched off.
    GameObject& can = engine.createObject("Can");
    can.tag = "oil";
    enter(can);
    EXPECT_FLOAT_EQ(vc->fuelAmount, 60);
    EXPECT_TRUE(vc->engineRunning());
    EXPECT_FALSE(can.activeSelf());
    EXPECT_FALSE(active(gc().hud.lowFueltext));
    EXPECT_TRUE(active(gc().hud.fuelPointUI));
  }
}

TEST_F(LevelFailTest, EndZonePinsTheCarWithoutMakingItKinematic) {
  playAndStart(4);
  enter(zone("end"));
  EXPECT_EQ(body().constraints(), FreezeAll);
  EXPECT_FALSE(body().isKinematic());
}

TEST_F(LevelFailTest, ZonesThatEndDrivingOrTakeTheGunSwitchTheCrosshairOff) {
  for (const char* tag : {"LevelFail", "LevelComplete", "end", "HideGun"}) {
    SCOPED_TRACE(tag);
    // Starts afresh for each tag, since the zone before may have ended the drive, removed the car
    // or taken the gun.
    playAndStart(4);
    enter("Level05/GunPickups/GunPickup1");
    ASSERT_TRUE(gun().showCrosshair);
    Gun& mounted = gun();  // the fail zone's respawn panel removes the car at frame end
    // A direct call runs no frame, so the car and `mounted` still exist at the check below.
    triggers().onTriggerEnter(zone(tag));
    EXPECT_FALSE(mounted.showCrosshair);
  }
}

TEST_F(LevelFailTest, FinishAndFailShareOneRoundOfAdsAndEvents) {
  readyAds();
  playAndStart(4);
  // Makes the later fail zone open the fail panel; with a checkpoint set it would open the respawn
  // panel.
  prefs().SetInt("CheckPoint", 0);
  LevelFail& lf = triggers();
  enter(zone("LevelComplete"));
  seconds(3.1);
  ASSERT_TRUE(active(gc().hud.LevelComplete));
  EXPECT_EQ(count("event: LevelComplete5"), 1);
  EXPECT_EQ(count("ad: display show rect bottom-left curbside-rect-banner"), 1);
  // A fail zone after the finish still opens the fail panel, but asks for nothing more.
  lf.onTriggerEnter(path("Level05/FailZones/FailZone1"));
  EXPECT_TRUE(active(gc().hud.levelFailPanel));
  EXPECT_EQ(count("event: LevelFailed5"), 0);
  EXPECT_EQ(count("ad: display show rect bottom-left curbside-rect-banner"), 1);
}

TEST_F(LevelFailTest, BrakeRaisesTheDragAndReleaseAlwaysClearsIt) {
  playAndStart(4);
  // A drag other than 0 shows that releasing the brake writes 0 and does not bring back the
  // earlier value.
  body().drag = 0.7f;
  triggers().BrakeDown();
  EXPECT_FLOAT_EQ(body().drag, 3);
  triggers().BrakeUp();
  EXPECT_FLOAT_EQ(body().drag, 0);
}

}  // namespace
}  // namespace curbside
