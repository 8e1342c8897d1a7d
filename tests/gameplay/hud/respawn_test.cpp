/*
 * Plays a drive into a checkpoint and a fail zone, then follows the respawn panel until its
 * countdown runs out or a coin or rewarded respawn ends it. The refuel tests open their panel
 * directly and act on the car's VehicleController. Tests that depend on the balance put TotalCash
 * into the prefs before the scene starts, and results are read from the prefs, from which panels
 * are active and from the recorded trace.
 */
#include "gameplay/hud/respawn.h"

#include <gtest/gtest.h>

#include "engine/ui/refs.h"
#include "gameplay/hud/refill_tank.h"
#include "gameplay/session/car_shooting.h"
#include "scenes/gameplay_fixture.h"

namespace curbside {
namespace {

using testing::GameplayFixture;

class RespawnTest : public GameplayFixture {
 protected:
  Respawn& respawn() { return on<Respawn>("Canvas/RespawnPanel"); }
  RefillTank& refuel() { return on<RefillTank>("Canvas/RefuelPanel"); }
  /// Past the checkpoint, then into the fail zone: the respawn panel counts down.
  void crashAfterCheckpoint() {
    // Must come before the fail zone: the coin respawn test expects the new car at this
    // checkpoint's position.
    enter("Level05/Checkpoints/CheckPoint1");
    enter("Level05/FailZones/FailZone1");
    frames(1);
  }
  GameObject& checkpoint() { return path("Level05/Checkpoints/CheckPoint1"); }
};

TEST_F(RespawnTest, CountdownRunsOutIntoTheFailPanelOnce) {
  readyAds();
  playAndStart(4);
  crashAfterCheckpoint();
  // Lines recorded up to the crash are dropped, so the counts below cover only the countdown and
  // its end.
  trace.clear();
  // Starts at 1 because crashAfterCheckpoint has already run one frame after the fail zone.
  int framesToFail = 1;
  // The limit ends the loop if the panel never closes; 2000 then misses the expected 997 to 1003
  // and the test fails instead of hanging.
  while (active(gc().hud.RespawnPanel) && framesToFail < 2000) {
    frames(1);
    ++framesToFail;
  }
  // A 0.001 s period runs once a frame: a thousand steps of 0.001.
  EXPECT_NEAR(framesToFail, 1000, 3);
  EXPECT_TRUE(active(gc().hud.levelFailPanel));
  EXPECT_FALSE(active(gc().hud.gamePlayUI));
  EXPECT_EQ(gc().gamePlayMusic->get<AudioSource>()->volume, 0);
  EXPECT_EQ(count("event: LevelFailed5"), 1);
  EXPECT_EQ(count("ad: display show rect bottom-left curbside-rect-banner"), 1);
  // A reward arriving now finds no respawn panel to pay.
  EXPECT_EQ(engine.findObjectOfType<Respawn>(), nullptr);
  // A second run-out in the same scene asks for no more ads and sends no event.
  show(gc().hud.RespawnPanel);
  // A whole countdown of about 1000 frames with a little to spare. The trace is not cleared in
  // between, so a count that is still 1 covers both run-outs.
  frames(1010);
  EXPECT_EQ(count("event: LevelFailed5"), 1);
}

TEST_F(RespawnTest, CountdownStandsStillWhilePaused) {
  playAndStart(4);
  crashAfterCheckpoint();
  // Sixty of about a thousand frames leave the bar partly filled, so a change in either direction
  // would show.
  frames(60);
  gc().PuseMethod();
  const float fill = respawn().circlebar->fillAmount;
  frames(1200);  // longer than a whole countdown
  EXPECT_FLOAT_EQ(respawn().circlebar->fillAmount, fill);
  EXPECT_TRUE(active(gc().hud.RespawnPanel));
  gc().ResumeButton();
  frames(5);
  EXPECT_GT(respawn().circlebar->fillAmount, fill);
}

TEST_F(RespawnTest, PaidRespawnKeepsTheGunAndTheControllerDrivesTheNewCar) {
  // Exactly the price: 5000 leaves 0 here, while 4999 is refused in
  // TooFewCoinsLeaveTheCountdownRunning.
  prefs().SetInt("TotalCash", 5000);
  playAndStart(4);
  enter("Level05/GunPickups/GunPickup1");
  crashAfterCheckpoint();
  // The respawn completes inside this call; no frame runs before the new car is checked.
  respawn().ResPawnPlayer_OnCoins();
  EXPECT_EQ(prefs().GetInt("TotalCash"), 0);
  EXPECT_EQ(text(gc().hud.coinsText), "0");
  EXPECT_FALSE(active(gc().hud.RespawnPanel));
  GameObject* fresh = car();
  ASSERT_TRUE(fresh);
  EXPECT_EQ(respawn().Newplayer.get(), fresh);
  EXPECT_TRUE(active(fresh->get<LevelFail>()->gun));
  EXPECT_FALSE(traced("log: 0"));  // only the rewarded respawn logs the stored gun state
  EXPECT_NEAR(glm::distance(fresh->position(), checkpoint().position()), 0, 0.01f);
  // Pause, fuel and shooting reach the new car.
  EXPECT_EQ(gc().Newplayer.get(), fresh);
  EXPECT_EQ(gc().vehicleController.get(), fresh->get<VehicleController>());
  // The gauge is compared through the FuelGauge type because that is how the car's controller
  // refers to the game controller.
  EXPECT_EQ(fresh->get<VehicleController>()->fuelGauge, static_cast<FuelGauge*>(&gc()));
  gc().Start_Shooting();
  EXPECT_TRUE(fresh->get<CarShooting>()->isShooting);
  gc().PuseMethod();
  EXPECT_FALSE(fresh->activeSelf());
  gc().ResumeButton();
  EXPECT_TRUE(fresh->activeSelf());
  frames(1);
  // Respawns are not limited: the next fail zone opens the panel again.
  enter("Level05/FailZones/FailZone1");
  EXPECT_TRUE(active(gc().hud.RespawnPanel));
}

TEST_F(RespawnTest, TooFewCoinsLeaveTheCountdownRunning) {
  prefs().SetInt("TotalCash", 4999);
  playAndStart(4);
  crashAfterCheckpoint();
  respawn().ResPawnPlayer_OnCoins();
  EXPECT_EQ(prefs().GetInt("TotalCash"), 4999);
  EXPECT_TRUE(active(gc().hud.RespawnPanel));
  const float fill = respawn().circlebar->fillAmount;
  frames(5);
  EXPECT_GT(respawn().circlebar->fillAmount, fill);
  // The crashed car is already gone, and a refused payment brings no new one.
  EXPECT_FALSE(car());
}

TEST_F(RespawnTest, RewardedRespawnIsFreeAndGunLessWithoutAPickUp) {
  prefs().SetInt("TotalCash", 100);
  playAndStart(4);
  crashAfterCheckpoint();
  // The request sets "respawn" to 1 but brings no car yet. The test makes the later ResPawnPlayer
  // call itself, which is the step that respawns.
  respawn().ReSpwanOnVideo();
  EXPECT_EQ(prefs().GetInt("respawn"), 1);
  EXPECT_TRUE(active(gc().hud.RespawnPanel));  // the countdown goes on meanwhile
  const float fill = respawn().circlebar->fillAmount;
  frames(3);
  EXPECT_GT(respawn().circlebar->fillAmount, fill);
  respawn().ResPawnPlayer();
  EXPECT_EQ(prefs().GetInt("TotalCash"), 100);
  ASSERT_TRUE(car());
  // No gun pickup was entered on this drive, unlike in the coin respawn test, so the gun stays
  // hidden.
  EXPECT_FALSE(active(car()->get<LevelFail>()->gun));
  EXPECT_TRUE(traced("log: 1"));  // the stored gun state
  EXPECT_FALSE(active(gc().hud.RespawnPanel));
}

TEST_F(RespawnTest, RefuelForCoins) {
  for (auto [cash, paid] : {std::pair{5000, true}, {4999, false}}) {
    SCOPED_TRACE(cash);
    prefs().SetInt("TotalCash", cash);
    playAndStart(4);
    auto* vc = engine.findObjectOfType<VehicleController>();
    // Half of the 60 expected after paying, so a refill and a refusal give different readings.
    // RefuelForAnAd also ends at 60 from an empty tank, so the refill sets the level rather than
    // adding to it.
    vc->fuelAmount = 30;
    show(path("Canvas/RefuelPanel"));
    refuel().Refill_On_Coins();
    EXPECT_EQ(prefs().GetInt("TotalCash"), paid ? 0 : cash);
    EXPECT_FLOAT_EQ(vc->fuelAmount, paid ? 60 : 30);
    EXPECT_EQ(active("Canvas/RefuelPanel"), !paid);
    EXPECT_EQ(active(refuel().NotEnoughCoins), !paid);
  }
}

TEST_F(RespawnTest, RefuelForAnAd) {
  playAndStart(4);
  auto* vc = engine.findObjectOfType<VehicleController>();
  vc->fuelAmount = 0;
  // With the engine stopped beforehand, the running engine at the end must come from the refill.
  vc->stopEngine();
  show(path("Canvas/RefuelPanel"));
  refuel().Refill_On_Video();
  EXPECT_EQ(prefs().GetInt("Refill"), 1);
  refuel().Refill_On_Video_Success();
  EXPECT_FLOAT_EQ(vc->fuelAmount, 60);
  EXPECT_TRUE(vc->engineRunning());
  EXPECT_FALSE(active("Canvas/RefuelPanel"));
}

}  // namespace
}  // namespace curbside
