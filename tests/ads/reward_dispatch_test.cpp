// The reward dispatch: every pending purpose is paid in the fixed order, each flag is
// cleared before its owner is looked up, absent owners lose their reward, and only the
// value 1 counts.
#include "ad_fixture.h"

namespace curbside::testing {
namespace {

class RewardDispatchTest : public AdFixture {
 protected:
  RewardDispatchTest() : ads(makeManager()) { frames(1); }

  /// Puts an owner of every purpose in the scene that records its key (and the flag as it
  /// found it).
  void placeRecordingOwners() {
    for (const auto& key : kPurposeKeys)
      standInOwner(key, [this, key] {
        calls.push_back(key);
        flagsSeen.push_back(prefs().GetInt(key, -1));
      });
  }

  AllAdsSettings& ads;
  std::vector<std::string> calls;
  std::vector<int> flagsSeen;
};

TEST_F(RewardDispatchTest, PaysEveryPendingPurposeInOrderClearingFirst) {
  placeRecordingOwners();
  for (auto it = kPurposeKeys.rbegin(); it != kPurposeKeys.rend(); ++it) prefs().SetInt(*it, 1);

  ads.GrantReward();

  EXPECT_EQ(calls, kPurposeKeys);
  EXPECT_EQ(flagsSeen, std::vector<int>(6, 0)) << "each owner runs after its flag is cleared";
  for (const auto& key : kPurposeKeys) EXPECT_EQ(prefs().GetInt(key, -1), 0) << key;
  EXPECT_TRUE(has("log", "RewardedAd Reward received"));
}

TEST_F(RewardDispatchTest, LevelCoinsAndExtraTimeBothPay) {
  placeRecordingOwners();
  prefs().SetInt("time", 1);
  prefs().SetInt("gameplaycoins", 1);
  ads.GrantReward();
  EXPECT_EQ(calls, (std::vector<std::string>{"gameplaycoins", "time"}));
}

TEST_F(RewardDispatchTest, AbsentOwnerLosesTheReward) {
  // No owner of any purpose in the scene.
  prefs().SetInt("mainmenucoins", 1);
  prefs().SetInt("respawn", 1);
  ads.GrantReward();
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(prefs().GetInt("mainmenucoins", -1), 0);
  EXPECT_EQ(prefs().GetInt("respawn", -1), 0);

  // It is not kept for later: the owner is back, the next reward pays nothing for it.
  placeRecordingOwners();
  ads.GrantReward();
  EXPECT_TRUE(calls.empty());
}

TEST_F(RewardDispatchTest, OnlyTheValueOneCounts) {
  placeRecordingOwners();
  for (int value : {2, -1, 0}) {
    prefs().SetInt("carselectioncoins", value);
    ads.GrantReward();
    EXPECT_TRUE(calls.empty()) << value;
    EXPECT_EQ(prefs().GetInt("carselectioncoins", -9), value) << "neither paid nor cleared";
  }
  ads.GrantReward();  // never written: read as 0
  EXPECT_TRUE(calls.empty());
}

TEST_F(RewardDispatchTest, NothingPendingWritesOnlyTheSwitchedLine) {
  placeRecordingOwners();
  for (bool logsOn : {true, false}) {
    ads.isShowLogs = logsOn;
    size_t from = trace.size();
    ads.GrantReward();
    std::vector<TraceEntry> after(trace.begin() + from, trace.end());
    std::vector<TraceEntry> expected;
    if (logsOn) expected.push_back({"log", "RewardedAd Reward received"});
    EXPECT_EQ(after, expected) << logsOn;
  }
  EXPECT_TRUE(calls.empty());
}

TEST_F(RewardDispatchTest, EarnedRewardFromTheNetworkPaysOnTheMainLoop) {
  placeRecordingOwners();
  ads.initMainMenuADs();
  seconds(1);
  prefs().SetInt("Refill", 1);
  ads.rewardedVideoNetBool = false;  // the display network's rewarded ad
  ads.ShowVideoNetThanDisplayRewardedVideo();
  seconds(1);
  EXPECT_EQ(calls, std::vector<std::string>{"Refill"});
  // Paid before the close reloads it.
  EXPECT_LT(indexOf("log", "RewardedAd Reward received"),
            indexOf("log", "RewardedAdClosed event received"));
}

}  // namespace
}  // namespace curbside::testing
