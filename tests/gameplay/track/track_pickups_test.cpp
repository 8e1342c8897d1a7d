/*
 * Drives the car through coins, checkpoints and boost zones of loaded levels, and checks the
 * watcher that swaps the brake and reverse buttons by speed and direction. Pickups show their
 * effect in the preferences, on the HUD, in the objects switched off and in the respawn marker.
 * The watcher is tested both by direct calls, for exact speeds, and by letting its own polling
 * run.
 */
#include "gameplay/track/track_pickups.h"

#include <gtest/gtest.h>

#include "engine/ui/refs.h"
#include "gameplay/hud/check_velocity.h"
#include "scenes/gameplay_fixture.h"

namespace curbside {
namespace {

using testing::GameplayFixture;

class TrackPickupsTest : public GameplayFixture {};

TEST_F(TrackPickupsTest, TwoCoinsAddAThousandToTheAttemptAndTheBalance) {
  prefs().SetInt("TotalCash", 0);
  // Starting the level has to clear this: two coins of 500 give 1000, and a leftover would make it
  // 1400.
  prefs().SetInt("levelcash", 400);  // left by an earlier attempt
  playAndStart(4);
  enter("Level05/Coins/Coin1");
  enter("Level05/Coins/Coin2");
  EXPECT_EQ(prefs().GetInt("levelcash"), 1000);
  // The balance starts from 0 here, and the same coins go to it as well as to the attempt.
  EXPECT_EQ(prefs().GetInt("TotalCash"), 1000);
  EXPECT_EQ(text(gc().hud.coinsText), "1000");
  EXPECT_FALSE(path("Level05/Coins/Coin1").activeSelf());
  EXPECT_FALSE(path("Level05/Coins/Coin2").activeSelf());
}

TEST_F(TrackPickupsTest, CheckpointsMoveTheRespawnMarkerEachTime) {
  // Starting the level must set this back to 0, or a crash before the first checkpoint would offer
  // a respawn.
  prefs().SetInt("CheckPoint", 1);  // left by the previous level
  playAndStart(4);
  EXPECT_EQ(prefs().GetInt("CheckPoint"), 0);
  GameObject& first = path("Level05/Checkpoints/CheckPoint1");
  enter(first);
  EXPECT_EQ(prefs().GetInt("CheckPoint"), 1);
  EXPECT_FALSE(first.activeSelf());
  EXPECT_TRUE(active(gc().hud.checkPointText));
  EXPECT_TRUE(active(gc().hud.CheckPointUI));
  EXPECT_EQ(gc().newTransform->position(), first.position());

  GameObject& second = engine.createObject("Second");
  // Turned by 90 degrees so that the marker's heading is tested along with its position.
  second.setPositionAndRotation({3, 1, 70}, eulerDeg(0, 90, 0));
  second.add<CheckPoint>();
  // Lets the new checkpoint do its start-up clearing now; the 1 written next would otherwise be
  // lost.
  frames(1);
  prefs().SetInt("CheckPoint", 1);  // a new checkpoint clears it when it is created
  enter(second);
  EXPECT_EQ(prefs().GetInt("CheckPoint"), 1);
  EXPECT_NEAR(glm::distance(gc().newTransform->position(), Vec3(3, 1, 70)), 0, 1e-4f);
  EXPECT_NEAR(gc().newTransform->eulerAngles().y, 90, 1e-2f);
}

TEST_F(TrackPickupsTest, ZonesReactOnlyToThePlayersCar) {
  playAndStart(4);
  GameObject& stranger = engine.createObject("Stranger");
  // The handlers are called directly, with an object that is not the player's car.
  path("Level05/Coins/Coin1").get<CoinsCollection>()->onTriggerEnter(stranger);
  path("Level05/Checkpoints/CheckPoint1").get<CheckPoint>()->onTriggerEnter(stranger);
  EXPECT_TRUE(path("Level05/Coins/Coin1").activeSelf());
  EXPECT_EQ(prefs().GetInt("CheckPoint"), 0);
}

TEST_F(TrackPickupsTest, BoostZonesSwitchTheBoostButtonOnAndOff) {
  playAndStart(3);  // level 4 has both kinds
  GameObject& button = path("Canvas/HUD/Boost");
  EXPECT_FALSE(button.activeSelf());
  enter("Level04/BoostZones/BoostZone1");
  EXPECT_TRUE(button.activeSelf());
  // The second zone is of the other kind and takes the button away again.
  enter("Level04/BoostZones/BoostZone2");
  EXPECT_FALSE(button.activeSelf());
}

TEST_F(TrackPickupsTest, SpeedWatcherSwapsBrakeAndReverse) {
  playAndStart(4);
  auto& watch = on<checkvelocity>("Canvas/Controls");
  GameObject& brake = *watch.buttons[0];
  GameObject& reverse = *watch.buttons[1];
  auto* body = car()->get<Rigidbody>();
  struct Case {
    Vec3 velocity;
    bool brakeShown;
  };
  // Compared in double precision: 0.01 as a float lies just below 0.01.
  for (Case c : {Case{{0, 0, 0.005f}, false}, Case{{0, 0, 0.01f}, false},
                 Case{{0, 0, 0.0101f}, true}, Case{{0, 0, 12}, true}}) {
    body->setVelocity(c.velocity);
    // Called directly, so the result for this velocity does not wait for the next poll.
    watch.check_velocity();
    EXPECT_EQ(brake.activeSelf(), c.brakeShown) << c.velocity.z;
    EXPECT_EQ(reverse.activeSelf(), !c.brakeShown) << c.velocity.z;
  }
  // Reversing under the reverse pedal shows reverse again.
  DriverInput back{-1, 0, 0};
  // The override is static and keeps a pointer to the local `back`, so it must be set to null
  // before the test ends.
  VehicleController::setOverrideInput(&back);
  // The last case left the car at 12 forwards; 1.5 s of reverse input are enough to turn its
  // direction to -1.
  seconds(1.5);
  VehicleController::setOverrideInput(nullptr);
  auto* vc = car()->get<VehicleController>();
  ASSERT_EQ(vc->direction(), -1);
  // Reverse is pressed again for one frame, so the check runs with the pedal held.
  VehicleController::setOverrideInput(&back);
  frames(1);
  watch.check_velocity();
  VehicleController::setOverrideInput(nullptr);
  EXPECT_FALSE(brake.activeSelf());
  EXPECT_TRUE(reverse.activeSelf());
  EXPECT_TRUE(traced("log: directin-1"));
}

TEST_F(TrackPickupsTest, SpeedWatcherPollsTenTimesASecondAndSkipsWithoutACar) {
  playAndStart(4);
  // Each poll logs the direction once, so these lines count the polls; the ones from the start of
  // the level are subtracted.
  const long before = count("log: directin1") + count("log: directin-1");
  car()->get<Rigidbody>()->setVelocity({0, 0, 5});
  car()->get<Rigidbody>()->useGravity = false;
  seconds(1);
  const long polls = count("log: directin1") + count("log: directin-1") - before;
  // The first poll can fall anywhere within its interval, so ten a second is allowed to be off by
  // one.
  EXPECT_GE(polls, 9);
  EXPECT_LE(polls, 11);
  auto& watch = on<checkvelocity>("Canvas/Controls");
  hide(gc().Newplayer);
  // With a car the watcher shows exactly one of the two buttons, so both being off is a state that
  // any working poll would change. The half second below has room for about five polls.
  setActive(watch.buttons[0], false);
  setActive(watch.buttons[1], false);
  seconds(0.5);  // no car: nothing to watch, and the buttons are left alone
  EXPECT_FALSE(watch.buttons[0]->activeSelf());
  EXPECT_FALSE(watch.buttons[1]->activeSelf());
}

}  // namespace
}  // namespace curbside
