/*
 * Follows the cash panel as it counts a level's pay into the balance. Showing the panel displays
 * the old balance at once; about two seconds later the coin sound and the count begin, and after a
 * further pause the pay is stored and the LevelComplete panel opens. The tests step time to just
 * before and just after these moments and read the texts, the sound and the trace. Others hide the
 * panel, earn coins in the middle of the count, or take away the mode, the pay or the mission.
 */
#include "gameplay/parking/level_complete_reward.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/ui/refs.h"
#include "scenes/parking_fixture.h"

namespace curbside {
namespace {

using testing::ParkingFixture;

class LevelCompleteRewardTest : public ParkingFixture {
 protected:
  /// The texts each frame shows while the count runs, until the coin sound stops.
  struct Count {
    // Filled together, so the same index in both lists belongs to the same frame.
    std::vector<int> earned, balance;
  };
  // The frame on which the sound stops is still recorded, so back() holds the final texts. If the
  // sound never starts, the loop gives up after 2000 frames and both lists are empty, which
  // callers must check before using front() or back().
  Count countUntilTheSoundStops() {
    Count c;
    AudioSource& coin = *reward().coinAudioSource;
    for (int i = 0; i < 2000 && !(c.earned.size() > 0 && !coin.isPlaying()); ++i) {
      frames(1);
      if (!coin.isPlaying() && c.earned.empty()) continue;  // not started yet
      c.earned.push_back(std::stoi(text(reward().earndCoins)));
      c.balance.push_back(std::stoi(text(reward().totalCoinsText)));
    }
    return c;
  }
  bool wroteTotalCash() const {
    // Searching from position 0 makes this a prefix test, so a write of TotalCash counts whatever
    // its value.
    for (const std::string& line : trace)
      if (line.rfind("pref: TotalCash=", 0) == 0) return true;
    return false;
  }
};

struct PayCase {
  int mode, balance, pay;
  // Seconds between the end of the count and the moment the pay is stored.
  double pause;
  // GoogleTest prints the parameter with this operator when it names a case.
  friend std::ostream& operator<<(std::ostream& o, const PayCase& c) {
    return o << "Mode " << c.mode << " pays " << c.pay;
  }
};

class PayByMode : public LevelCompleteRewardTest, public ::testing::WithParamInterface<PayCase> {};

TEST_P(PayByMode, CountsThePayThenTheBalanceAndStoresItAfterThePause) {
  const PayCase c = GetParam();
  prefs().SetInt("TotalCash", c.balance);
  parkAndStart(c.mode);
  mission().waitForCashPanel();
  EXPECT_EQ(text(reward().previousCoinsText), std::to_string(c.balance));
  // The count is still waiting at 1.95 s; the test of coins earned while counting finds the sound
  // playing at 2.1 s.
  seconds(1.95);
  EXPECT_FALSE(reward().coinAudioSource->isPlaying());

  const Count count = countUntilTheSoundStops();
  ASSERT_FALSE(count.earned.empty());
  EXPECT_EQ(count.earned.front(), 0);
  EXPECT_EQ(count.earned.back(), c.pay);
  EXPECT_EQ(count.balance.back(), c.balance + c.pay);
  for (size_t i = 1; i < count.earned.size(); ++i) {
    // Each frame adds between 0 and 4 coins, so the shown number never jumps or runs backwards.
    EXPECT_LE(count.earned[i] - count.earned[i - 1], 4);
    EXPECT_GE(count.earned[i], count.earned[i - 1]);
  }
  EXPECT_EQ(reward().tottalCoins, c.balance + c.pay);
  EXPECT_TRUE(traced("sound: play CoinSound"));

  trace.clear();
  // Checks either side of the pause: with a pause of 2 s, nothing is stored at 1.95 s and the new
  // balance is stored by 2.05 s.
  seconds(c.pause - 0.05);
  EXPECT_FALSE(wroteTotalCash());
  EXPECT_FALSE(active(gc().hud.LevelComplete));
  seconds(0.1);
  EXPECT_TRUE(traced("pref: TotalCash=" + std::to_string(c.balance + c.pay)));
  EXPECT_TRUE(active(gc().hud.LevelComplete));
  EXPECT_FALSE(clock().isGameStarted);
}

// Mode 1 pays 0 here, yet the sound, the longer pause and the store are still expected, with the
// balance staying at 300.
INSTANTIATE_TEST_SUITE_P(Modes, PayByMode,
                         ::testing::Values(PayCase{1, 300, 0, 2}, PayCase{2, 1000, 50, 1},
                                           PayCase{3, 500, 70, 1}));

TEST_F(LevelCompleteRewardTest, WithoutAModeOnlyTheOldBalanceIsShown) {
  prefs().SetInt("TotalCash", 300);
  parkAndStart(0);
  mission().waitForCashPanel();
  seconds(5);
  EXPECT_EQ(text(reward().previousCoinsText), "300");
  EXPECT_EQ(text(reward().earndCoins), "0");
  EXPECT_EQ(text(reward().totalCoinsText), "0");
  EXPECT_FALSE(traced("sound: play CoinSound"));
  EXPECT_FALSE(wroteTotalCash());
  EXPECT_FALSE(active(gc().hud.LevelComplete));
}

TEST_F(LevelCompleteRewardTest, EveryModesPayIsReadWhenShownEvenWithoutAMode) {
  parkAndStart(0);
  // Written after the start but before the panel is shown, so the pays below can match only if the
  // level keys are read when the panel appears.
  prefs().SetInt("CurrentLevel_TrainingMode", 2);
  prefs().SetInt("CurrentLevel_CarrierMode", 1);
  prefs().SetInt("CurrentLevel_TimeTrail", 0);
  mission().waitForCashPanel();
  EXPECT_EQ(reward().trainingCoins, 30);
  EXPECT_EQ(reward().CarrierCoins, 80);
  EXPECT_EQ(reward().timeTrailCoins, 70);
}

TEST_F(LevelCompleteRewardTest, CoinsEarnedWhileCountingAreKept) {
  struct Case {
    const char* what;
    bool countDone;  // earned in the pause after the count, just before the pay is stored
    void (*earn)(GameController&);
    int stored;
  };
  // The stored sum is the 1000 at the start, the coins earned meanwhile and the pay of 50: 1000 +
  // 500 + 50 = 1550, and with the ad's 1000 it is 2050. Storing the counted total of 1050 would
  // lose the extra coins.
  const Case cases[] = {{"coin taken", false, [](GameController& g) { g.AddCoins(500); }, 1550},
                        {"rewarded ad", true, [](GameController& g) { g.callbackcoins(); }, 2050}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    prefs().SetInt("TotalCash", 1000);
    parkAndStart(2);
    mission().waitForCashPanel();
    if (c.countDone) {
      countUntilTheSoundStops();
      // Halfway through the 1 s pause of mode 2, after the count but before the store.
      seconds(0.5);
    } else {
      seconds(2.1);
      ASSERT_TRUE(reward().coinAudioSource->isPlaying());
    }
    ASSERT_FALSE(wroteTotalCash());
    c.earn(gc());
    seconds(3);
    EXPECT_EQ(prefs().GetInt("TotalCash"), c.stored);
    EXPECT_EQ(text(reward().totalCoinsText), "1050");  // the count shows the balance it read
    EXPECT_EQ(reward().tottalCoins, 1050);
  }
}

TEST_F(LevelCompleteRewardTest, HidingThePanelStopsTheCountAndShowingItStartsOver) {
  prefs().SetInt("TotalCash", 1000);
  parkAndStart(2);
  PlayerController& pc = mission();
  pc.waitForCashPanel();
  seconds(2.2);
  EXPECT_TRUE(reward().coinAudioSource->isPlaying());
  hide(pc.cashPanel);
  EXPECT_FALSE(reward().coinAudioSource->isPlaying());
  // Long enough for a whole count and store, as the second showing proves below, so silence here
  // means the first count was cancelled.
  seconds(5);
  EXPECT_FALSE(wroteTotalCash());
  EXPECT_FALSE(active(gc().hud.LevelComplete));

  prefs().SetInt("TotalCash", 2000);
  pc.waitForCashPanel();
  EXPECT_EQ(text(reward().previousCoinsText), "2000");
  seconds(5);
  EXPECT_EQ(prefs().GetInt("TotalCash"), 2050);
}

TEST_F(LevelCompleteRewardTest, TheSameSeedCountsTheSameWay) {
  auto run = [this](int seed) {
    parkAndStart(2);
    // Set before the panel is shown, so the whole count runs with this seed.
    reward().randomSeed = seed;
    mission().waitForCashPanel();
    return countUntilTheSoundStops().earned;
  };
  const std::vector<int> first = run(1);
  EXPECT_EQ(run(1), first);
  // The lists are compared frame by frame, so different steps show even when both runs end at the
  // same pay.
  EXPECT_NE(run(7), first);
}

TEST_F(LevelCompleteRewardTest, AMissingPayCountsZeroWithAWarning) {
  prefs().SetInt("TotalCash", 400);
  park(2);
  // Level 9 has no entry in CarrierModeCoins. The pay is then taken as 0 and the balance of 400
  // stays as it was.
  prefs().SetInt("CurrentLevel_CarrierMode", 9);
  seconds(6.1);
  mission().waitForCashPanel();
  EXPECT_TRUE(hasWarning("CarrierModeCoins has no pay"));
  seconds(4);
  EXPECT_EQ(text(reward().earndCoins), "0");
  EXPECT_EQ(prefs().GetInt("TotalCash"), 400);
}

TEST_F(LevelCompleteRewardTest, WithoutAParkingMissionTheBalanceIsNotStored) {
  prefs().SetInt("TotalCash", 1000);
  parkAndStart(2);
  GameObject& panel = engine.createObject("LoosePanel");
  // Kept inactive until its pay list is filled and the mission is gone, because activating the
  // panel starts its work.
  panel.setActive(false);
  auto& loose = panel.add<LevelCompleteReward>();
  loose.CarrierModeCoins = {50};
  car()->setActive(false);  // the only mission goes with its car
  panel.setActive(true);
  seconds(5);
  EXPECT_TRUE(hasWarning("no PlayerController"));
  EXPECT_FALSE(wroteTotalCash());
}

}  // namespace
}  // namespace curbside
