// Binds each rewarded-ad purpose to its owner in the current scene, so the ad manager's
// dispatch can pay it without ads/ knowing the other game folders.
#include "ads/all_ads_settings.h"
#include "gameplay/hud/refill_tank.h"
#include "gameplay/hud/respawn.h"
#include "gameplay/session/game_controller.h"
#include "gameplay/session/timer1.h"
#include "menus/car_selection.h"
#include "menus/menu_controller.h"
#include "scenes/scenes.h"

namespace curbside {

namespace {
/// Calls `pay` on the active instance of T, if there is one.
template <class T>
AllAdsSettings::RewardOwner ownerOf(void (T::*pay)()) {
  return [pay] {
    Engine* engine = Engine::currentOrNull();
    T* owner = engine ? engine->findObjectOfType<T>() : nullptr;
    if (!owner) return false;
    (owner->*pay)();
    return true;
  };
}
}  // namespace

void bindRewardOwners() {
  AllAdsSettings::bindRewardOwner("gameplaycoins", ownerOf(&GameController::callbackcoins));
  AllAdsSettings::bindRewardOwner("mainmenucoins",
                                  ownerOf(&MenuController::updateCoinsFromWatchingAD));
  AllAdsSettings::bindRewardOwner("carselectioncoins", ownerOf(&CarSelection::After_WatchVideo));
  AllAdsSettings::bindRewardOwner("time", ownerOf(&Timer1::GetExtraTime_OnVideo));
  AllAdsSettings::bindRewardOwner("respawn", ownerOf(&Respawn::ResPawnPlayer));
  AllAdsSettings::bindRewardOwner("Refill", ownerOf(&RefillTank::Refill_On_Video_Success));
}

}  // namespace curbside
