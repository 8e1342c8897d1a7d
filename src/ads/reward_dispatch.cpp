// The rewarded-ad reward dispatch: one earned reward pays every pending purpose flag, in a
// fixed order. A flag is cleared before its owner is looked up, so a reward whose owner is
// absent is lost rather than kept for later.
#include <array>
#include <map>

#include "ads/all_ads_settings.h"
#include "engine/engine.h"

namespace curbside {

namespace {

constexpr std::array<const char*, 6> kPurposeKeys = {
    "gameplaycoins", "mainmenucoins", "carselectioncoins", "time", "respawn", "Refill"};

std::map<std::string, AllAdsSettings::RewardOwner, std::less<>>& rewardOwners() {
  static std::map<std::string, AllAdsSettings::RewardOwner, std::less<>> owners;
  return owners;
}

}  // namespace

void AllAdsSettings::bindRewardOwner(const std::string& purposeKey, RewardOwner owner) {
  if (owner)
    rewardOwners()[purposeKey] = std::move(owner);
  else
    rewardOwners().erase(purposeKey);
}

void AllAdsSettings::GrantReward() {
  Prefs& prefs = engine().prefs();
  for (const char* key : kPurposeKeys) {
    if (prefs.GetInt(key, 0) != 1) continue;  // other values are neither paid nor cleared
    prefs.SetInt(key, 0);
    auto it = rewardOwners().find(key);
    if (it != rewardOwners().end()) it->second();  // false: the owner is absent, nothing paid
  }
  showLog("RewardedAd Reward received");
}

}  // namespace curbside
