// Rewarded ads inside a level, through the ad manager's dispatch to the level's owners.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "engine/ui/refs.h"
#include "scenes/gameplay_fixture.h"
#include "storage/reward_purposes.h"

namespace curbside {
namespace {

using testing::GameplayFixture;

// The level's owners of the rewarded-ad purposes are the scene's own components, found by
// the dispatch when a reward arrives.
class GameplayRewardsTest : public GameplayFixture {};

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
    EXPECT_FALSE(
        active(respawn ? gc().hud.RespawnPanel : Ref<GameObject>(path("Canvas/RefuelPanel"))));
    if (!respawn) {
      EXPECT_FLOAT_EQ(car()->get<VehicleController>()->fuelAmount, 60);
    }
  }
}

// The dispatch finds owners by name: each purpose's owner must be a component of the
// game's scenes with an operation of that name, or its rewards are lost without a word.
TEST_F(GameplayRewardsTest, EveryPurposeNamesAComponentOfTheGameAndItsOperation) {
  std::set<std::string> found;
  std::function<void(GameObject&)> visit = [&](GameObject& o) {
    for (auto& c : o.components())
      for (const keys::RewardPurpose& p : keys::kRewardPurposes)
        if (std::string_view(c->className()) == p.owner && findOperation(*c, p.operation))
          found.insert(p.key);
    for (auto& child : o.children()) visit(*child);
  };
  for (const char* scene : {"MainMenu", "GamePlay"}) {
    engine.loadSceneNow(scene);
    for (auto& root : engine.roots()) visit(*root);
  }
  for (const keys::RewardPurpose& p : keys::kRewardPurposes)
    EXPECT_TRUE(found.count(p.key)) << p.key << ": " << p.owner << "." << p.operation;
}

}  // namespace
}  // namespace curbside
