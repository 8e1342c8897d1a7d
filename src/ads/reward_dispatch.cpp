// The rewarded-ad reward dispatch: one earned reward pays every pending purpose flag, in
// the order and to the owners of keys::kRewardPurposes. A flag is cleared before its owner
// is looked up, so a reward whose owner is absent is lost rather than kept for later.
#include "ads/all_ads_settings.h"
#include "engine/engine.h"
#include "storage/reward_purposes.h"

namespace curbside {

void AllAdsSettings::GrantReward() {
  Engine& e = engine();
  Prefs& prefs = e.prefs();
  for (const keys::RewardPurpose& purpose : keys::kRewardPurposes) {
    if (prefs.GetInt(purpose.key, 0) != 1) continue;  // other values are neither paid nor cleared
    prefs.SetInt(purpose.key, 0);
    if (Component* owner = e.findComponentByClass(purpose.owner))
      if (Operation pay = findOperation(*owner, purpose.operation)) pay({});
  }
  showLog("RewardedAd Reward received");
}

}  // namespace curbside
