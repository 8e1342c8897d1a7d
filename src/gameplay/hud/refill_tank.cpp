#include "gameplay/hud/refill_tank.h"

#include "engine/ui/refs.h"
#include "gameplay/session/ad_calls.h"
#include "gameplay/session/game_controller.h"
#include "storage/pref_keys.h"

namespace curbside {

namespace {
constexpr int kRefuelPrice = 5000;
}

void RefillTank::onEnable() { gameController = engine().findObjectOfType<GameController>(); }

void RefillTank::Refill_On_Coins() {
  Prefs& p = engine().prefs();
  const int cash = p.GetInt(keys::kTotalCash);
  if (cash < kRefuelPrice) {
    show(NotEnoughCoins);
    return;
  }
  p.SetInt(keys::kTotalCash, cash - kRefuelPrice);
  if (GameController* gc = gameController.get()) {
    gc->ShowCoins();
    gc->StartEngine();
  }
  gameObject().setActive(false);
}

void RefillTank::Refill_On_Video() {
  engine().prefs().SetInt(keys::kRefill, 1);
  withAds([](AllAdsSettings& ads) { ads.ShowVideoNetThanDisplayRewardedVideo(); });
}

void RefillTank::Refill_On_Video_Success() {
  if (GameController* gc = gameController.get()) gc->StartEngine();
  gameObject().setActive(false);
}

void RefillTank::reflect(Reflector& r) {
  r.field("gameController", gameController);
  r.field("NotEnoughCoins", NotEnoughCoins);
  r.op("Refill_On_Coins", this, &RefillTank::Refill_On_Coins);
  r.op("Refill_On_Video", this, &RefillTank::Refill_On_Video);
  r.op("Refill_On_Video_Success", this, &RefillTank::Refill_On_Video_Success);
}

}  // namespace curbside
