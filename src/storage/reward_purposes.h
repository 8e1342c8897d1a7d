// Rewarded ads and who they pay. An offer sets its purpose flag (a stored key) to 1 before
// the ad is shown; the earned reward pays every pending purpose in this table's order,
// clearing the flag first, by calling the owner's operation: the operation of that name on
// the active component of that class in the running scene. An owner that is absent then
// loses the reward; the flag is not kept for later.
#pragma once

#include "storage/pref_keys.h"

namespace curbside::keys {

struct RewardPurpose {
  const char* key;        ///< the purpose flag
  const char* owner;      ///< class of the component that is paid
  const char* operation;  ///< its operation (reflected name) that pays
};

inline constexpr RewardPurpose kRewardPurposes[] = {
    {kGameplayCoins, "GameController", "callbackcoins"},
    {kMainMenuCoins, "MenuController", "updateCoinsFromWatchingAD"},
    {kCarSelectionCoins, "CarSelection", "After_WatchVideo"},
    {kTime, "Timer1", "GetExtraTime_OnVideo"},
    {kRespawn, "Respawn", "ResPawnPlayer"},
    {kRefill, "RefillTank", "Refill_On_Video_Success"},
};

}  // namespace curbside::keys
