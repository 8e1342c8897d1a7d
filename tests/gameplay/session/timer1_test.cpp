/*
 * Checks the level clock in a loaded game: its countdown and display, the warning near the end,
 * the time-out offer and the ways to gain extra time. Tests mostly write the remaining time just
 * before a frame, so they need not wait for it to run down. A time-out stops the time scale and
 * opens an offer whose ring fills in real time; extra time closes the offer, otherwise the level
 * fails.
 */
#include "gameplay/session/timer1.h"

#include <gtest/gtest.h>

#include "gameplay/hud/out_of_time.h"
#include "scenes/gameplay_fixture.h"

namespace curbside {
namespace {

using testing::GameplayFixture;

class Timer1Test : public GameplayFixture {
 protected:
  /// Runs one frame that leaves `remaining` seconds on the clock.
  void tickTo(float remaining) {
    // The frame takes kFrame off again: for 5 the clock is set to about 5.017 and reads 5 after
    // the tick. This holds only while the time scale is 1.
    clock().time = remaining + kFrame;
    frames(1);
  }
  bool outOfTimeShown() { return active(gc().hud.outofTime); }
};

TEST_F(Timer1Test, StartsFromTheLevelsLimitWhenTheHudComesUp) {
  playAndStart(4);
  EXPECT_TRUE(clock().isGameStarted);
  EXPECT_FALSE(clock().isOutOftime);
  EXPECT_NEAR(clock().time, 60 - 0.1, 2 * kFrame);  // level 5 allows 60 s; 0.1 s gone
  EXPECT_EQ(clock().playerController.get(), car()->get<LevelFail>());
}

TEST_F(Timer1Test, ShowsMinutesAndSecondsWithTwoDigits) {
  playAndStart(4);
  struct Case {
    float remaining;
    const char *minutes, *seconds;
  };
  // Seconds are cut off, not rounded: 59.99 shows 00 and 59. 125 splits into 2 minutes and 5
  // seconds, and 0.5 already shows 00.
  for (Case c : {Case{12.5f, "00", "12"}, Case{125, "02", "05"}, Case{59.99f, "00", "59"},
                 Case{600, "10", "00"}, Case{0.5f, "00", "00"}}) {
    SCOPED_TRACE(c.remaining);
    tickTo(c.remaining);
    EXPECT_EQ(text(clock().minutes), c.minutes);
    EXPECT_EQ(text(clock().seconds), c.seconds);
  }
}

TEST_F(Timer1Test, WarnsFromTenSecondsDownToTwo) {
  playAndStart(4);
  // Each limit is probed a hundredth to either side: 10.01 hides the warning and 9.99 shows it,
  // 2.01 shows it and 1.99 hides it.
  for (auto [remaining, shown] : {std::pair{10.01f, false},
                                  {9.99f, true},
                                  {5, true},
                                  {2.01f, true},
                                  {1.99f, false},
                                  {0.5f, false}}) {
    SCOPED_TRACE(remaining);
    tickTo(remaining);
    EXPECT_EQ(active(clock().outofTimeText), shown);
  }
}

TEST_F(Timer1Test, StandsStillUnlessTheGameRunsAtFullSpeed) {
  playAndStart(4);
  // The double speed matters too: the clock does not scale its step, it runs only at a time scale
  // of 1.
  for (float scale : {0.0f, 0.5f, 2.0f}) {
    engine.setTimeScale(scale);
    const float before = clock().time;
    frames(30);
    EXPECT_FLOAT_EQ(clock().time, before) << scale;
  }
  engine.setTimeScale(1);
  const float before = clock().time;
  frames(30);
  // 30 frames of 1/60 s take off half a second.
  EXPECT_NEAR(clock().time, before - 0.5f, 1e-3);
}

TEST_F(Timer1Test, StopsAtTheFinishKeepingTheTimeOnTheHud) {
  playAndStart(4);
  seconds(1);
  const std::string shown = text(clock().seconds);
  // Sets only the flag, without driving to the finish, so the level stays up and the clock's own
  // reaction is what counts.
  car()->get<LevelFail>()->isComplete = true;
  const float left = clock().time;
  seconds(2);
  EXPECT_FLOAT_EQ(clock().time, left);
  EXPECT_EQ(text(clock().seconds), shown);
}

TEST_F(Timer1Test, RunningOutOpensTheOfferOnceAndStopsTheGame) {
  playAndStart(4);
  // Writes 05 to the display first, so the last check can tell that the time-out frame left the
  // text alone.
  tickTo(5);
  tickTo(-0.01f);
  EXPECT_TRUE(outOfTimeShown());
  EXPECT_TRUE(clock().isOutOftime);
  EXPECT_EQ(engine.timeScale(), 0);
  EXPECT_FALSE(active(clock().outofTimeText));
  EXPECT_EQ(text(clock().seconds), "05");  // the last values written stay
}

TEST_F(Timer1Test, TheRingFillsWhileTheGameStandsStillThenTheLevelFails) {
  playAndStart(4);
  tickTo(-0.01f);
  frames(4 * 60);  // the ring takes 5 s of real time
  EXPECT_TRUE(outOfTimeShown());
  EXPECT_FALSE(active(gc().hud.levelFailPanel));
  // The fifth second completes the ring, which closes the offer and fails the level.
  frames(60);
  EXPECT_FALSE(outOfTimeShown());
  EXPECT_TRUE(active(gc().hud.levelFailPanel));
  EXPECT_FALSE(active(gc().hud.gamePlayUI));
  EXPECT_EQ(on<OutOfTime>("Canvas/OutOfTimePanel").circlebar->fillAmount, 0);
}

TEST_F(Timer1Test, ExtraTimeForCoins) {
  struct Case {
    int cash;
    float remaining;
    bool bought;
  };
  // 5000 is the exact price and 4999 falls one short. The last case buys before any time-out: 9000
  // coins become 4000 and 30 s become 150.
  for (Case c : {Case{5000, -0.01f, true}, Case{4999, -0.01f, false}, Case{9000, 30, true}}) {
    SCOPED_TRACE(c.cash);
    // Stored before the level starts, so the HUD comes up with this balance.
    prefs().SetInt("TotalCash", c.cash);
    playAndStart(4);
    tickTo(c.remaining);
    const float before = clock().time;
    clock().GetExtraTime_OnCoins();
    // The game resumes even when the purchase is refused.
    EXPECT_EQ(engine.timeScale(), 1);
    EXPECT_EQ(prefs().GetInt("TotalCash"), c.bought ? c.cash - 5000 : c.cash);
    EXPECT_FLOAT_EQ(clock().time, c.bought ? before + 120 : before);
    EXPECT_EQ(active(clock().NotEnoughCoins), !c.bought);
    if (c.bought) {
      EXPECT_FALSE(outOfTimeShown());
      EXPECT_EQ(text(gc().hud.coinsText), std::to_string(c.cash - 5000));
      // The out-of-time flag is checked only after the clock has ticked once with time left again.
      frames(1);
      EXPECT_FALSE(clock().isOutOftime);
    }
  }
}

TEST_F(Timer1Test, TooFewCoinsAfterTheTimeOutStillEndsInTheFailPanel) {
  prefs().SetInt("TotalCash", 100);
  playAndStart(4);
  tickTo(-0.01f);
  clock().GetExtraTime_OnCoins();
  const float after = clock().time;
  seconds(1);
  // The game runs again but the time-out is not raised a second time: the time scale stays
  // 1 and the clock goes on below 0.
  EXPECT_TRUE(clock().isOutOftime);
  EXPECT_EQ(engine.timeScale(), 1);
  // From about -0.01 the clock falls to about -1.01 within the second.
  EXPECT_NEAR(clock().time, after - 1, 2 * kFrame);
  // The refused purchase does not stop the ring: with the second above, 6 s have passed, more than
  // the 5 s it needs.
  seconds(5);
  EXPECT_TRUE(active(gc().hud.levelFailPanel));
}

TEST_F(Timer1Test, EveryActivationStartsAgainFromTheFullLimit) {
  playAndStart(4);
  tickTo(-0.01f);
  ASSERT_TRUE(clock().isOutOftime);
  clock().isGameStarted = false;  // as a completed parking mission leaves it
  // The time-out left the scale at 0, where the clock would stand still in the frames below.
  engine.setTimeScale(1);
  GameObject& clockObject = clock().gameObject();
  clockObject.setActive(false);
  clockObject.setActive(true);
  EXPECT_TRUE(clock().isGameStarted);
  EXPECT_FALSE(clock().isOutOftime);
  EXPECT_FLOAT_EQ(clock().time, 60);  // level 5's limit
  frames(60);
  EXPECT_NEAR(clock().time, 59, 1e-3);
}

TEST_F(Timer1Test, ExtraTimeForAnAdAddsTimeAndClosesTheOffer) {
  playAndStart(4);
  tickTo(-0.01f);
  // Both steps are called by hand. The first leaves the preference at 1; after the second the
  // clock reads -0.01 + 120 = 119.99.
  clock().GetExtraTime_OnVideo_Call();
  EXPECT_EQ(prefs().GetInt("time"), 1);
  clock().GetExtraTime_OnVideo();
  EXPECT_NEAR(clock().time, 120 - 0.01f, 1e-3);
  EXPECT_EQ(engine.timeScale(), 1);
  EXPECT_FALSE(outOfTimeShown());
  // Longer than the 5 s of the ring, so a ring still running behind the closed offer would show up
  // as a fail panel.
  seconds(6);
  EXPECT_FALSE(active(gc().hud.levelFailPanel));
  EXPECT_FALSE(clock().isOutOftime);
}

}  // namespace
}  // namespace curbside
