// Rewarded ads inside a level, through the ad manager's dispatch with the level's owners.
#include <gtest/gtest.h>

#include "engine/ui/refs.h"
#include "scenes/gameplay_fixture.h"

namespace curbside {
namespace {

using testing::GameplayFixture;

class GameplayRewardsTest : public GameplayFixture {
 protected:
  GameplayRewardsTest() {
    // The owners of the level's purposes, found in the scene when a reward arrives.
    AllAdsSettings::bindRewardOwner("gameplaycoins", [this] {
      auto* gc = engine.findObjectOfType<GameController>();
      if (gc) gc->callbackcoins();
      return gc != nullptr;
    });
    AllAdsSettings::bindRewardOwner("time", [this] {
      auto* t = engine.findObjectOfType<Timer1>();
      if (t) t->GetExtraTime_OnVideo();
      return t != nullptr;
    });
    AllAdsSettings::bindRewardOwner("respawn", [this] {
      auto* r = engine.findObjectOfType<Respawn>();
      if (r) r->ResPawnPlayer();
      return r != nullptr;
    });
    AllAdsSettings::bindRewardOwner("Refill", [this] {
      auto* r = engine.findObjectOfType<RefillTank>();
      if (r) r->Refill_On_Video_Success();
      return r != nullptr;
    });
  }
  ~GameplayRewardsTest() override {
    for (const char* key : {"gameplaycoins", "time", "respawn", "Refill"})
      AllAdsSettings::bindRewardOwner(key, nullptr);
  }
};

TEST_F(GameplayRewardsTest, FirstRewardOfALevelAlsoPaysAThousandCoins) {
  AllAdsSettings& ads = readyAds();
  playAndStart(4);
  clock().time = 0.01f;
  frames(2);
  ASSERT_TRUE(clock().isOutOftime);
  clock().GetExtraTime_OnVideo_Call();
  ads.GrantReward();
  EXPECT_EQ(prefs().GetInt("TotalCash"), 1000);
  EXPECT_NEAR(clock().time, 120, 0.1);
  EXPECT_EQ(prefs().GetInt("gameplaycoins"), 0);
  EXPECT_EQ(prefs().GetInt("time"), 0);

  // The next one pays only its own purpose.
  clock().GetExtraTime_OnVideo_Call();
  ads.GrantReward();
  EXPECT_EQ(prefs().GetInt("TotalCash"), 1000);
  EXPECT_NEAR(clock().time, 240, 0.2);
}

TEST_F(GameplayRewardsTest, RewardedRespawnAndRefuelEachComeWithTheLevelsCoins) {
  AllAdsSettings& ads = readyAds();
  for (bool respawn : {true, false}) {
    SCOPED_TRACE(respawn);
    prefs().SetInt("TotalCash", 0);
    playAndStart(4);
    if (respawn) {
      enter("Level05/Checkpoints/CheckPoint1");
      enter("Level05/FailZones/FailZone1");
      frames(1);
      on<Respawn>("Canvas/RespawnPanel").ReSpwanOnVideo();
    } else {
      engine.findObjectOfType<VehicleController>()->fuelAmount = 5;
      show(path("Canvas/RefuelPanel"));
      on<RefillTank>("Canvas/RefuelPanel").Refill_On_Video();
    }
    ads.GrantReward();
    EXPECT_EQ(prefs().GetInt("TotalCash"), 1000);
    ASSERT_TRUE(car());
    EXPECT_FALSE(active(respawn ? gc().RespawnPanel : Ref<GameObject>(path("Canvas/RefuelPanel"))));
    if (!respawn) {
      EXPECT_FLOAT_EQ(car()->get<VehicleController>()->fuelAmount, 60);
    }
  }
}

}  // namespace
}  // namespace curbside
