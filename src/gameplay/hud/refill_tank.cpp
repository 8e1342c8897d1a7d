/*
 * Both ways of paying end in the session's refuel and close the panel. The coin path spends first
 * and refuels in the same call. The video path only stores a flag and asks for an ad; the tank is
 * filled once Refill_On_Video_Success is called.
 */
#include "gameplay/hud/refill_tank.h"

#include "engine/engine.h"
#include "engine/ui/audio.h"
#include "engine/ui/refs.h"
#include "gameplay/session/ad_calls.h"
#include "gameplay/session/level_session.h"
#include "storage/pref_keys.h"

namespace curbside {

void RefillTank::onEnable() { gameController = LevelSession::of(engine()); }

void RefillTank::Refill_On_Coins() {
  // A tap may come before the panel was first shown, when it found its session.
  if (!gameController) gameController = LevelSession::of(engine());
  LevelSession* session = gameController.get();
  if (!session) return;
  // Payment is settled before anything else happens; when it is refused the refuel panel stays
  // open, so the player can still choose the video.
  if (!session->spend(session->numbers.refuelPrice)) {
    playSound(engine(), "NotEnoughCoinsSound");
    show(NotEnoughCoins);
    return;
  }
  playSound(engine(), "PurchaseSound");
  playSound(engine(), "RefuelSound");
  session->refuel();
  gameObject().setActive(false);
}

void RefillTank::Refill_On_Video() {
  // Stored before the ad is asked for, so the flag is already in place whenever the ad ends.
  engine().prefs().SetInt(keys::kRefill, 1);
  withAds([](AllAdsSettings& ads) { ads.ShowVideoNetThanDisplayRewardedVideo(); });
}

void RefillTank::Refill_On_Video_Success() {
  playSound(engine(), "RefuelSound");
  if (LevelSession* session = gameController.get()) session->refuel();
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
