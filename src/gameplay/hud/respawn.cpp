/*
 * Enabling the panel empties the ring, removes the present car and starts a repeating step that
 * fills the ring. Then either RespwanCount finds the ring full, fails the level and opens the fail
 * panel, or respawnCar builds the selected car and has the session attach it. Both ends cancel the
 * repeating call, empty the ring and switch the panel off, so the next opening starts afresh.
 */
#include "gameplay/hud/respawn.h"

#include <algorithm>
#include <cmath>

#include "base/log.h"
#include "engine/ui/audio.h"
#include "engine/ui/refs.h"
#include "gameplay/session/ad_calls.h"
#include "gameplay/session/level_fail.h"
#include "gameplay/session/level_session.h"
#include "storage/pref_keys.h"
#include "storage/stored_numbers.h"

namespace curbside {

namespace {
constexpr float kCountStep = 0.001f;
constexpr float kNominalFrame = 1.0f / 60;
}  // namespace

void Respawn::onEnable() {
  if (Image* ring = circlebar.get()) ring->fillAmount = 0;
  showSecondsLeft();
  invokeRepeating("RespwanCount", kCountStep, kCountStep);
  if (auto* vc = engine().findObjectOfType<VehicleController>()) {
    GameObject& crashed = rootOf(vc->gameObject());
    // Switched off at once as well, so nothing finds the crashed car before it is gone at
    // the end of the frame (a respawn in this same frame must pick the new one).
    crashed.setActive(false);
    engine().destroy(crashed);
  }
  gameController = LevelSession::of(engine());
}

// The ring itself is the counter: going from 0 to 1 in steps of 0.001 takes about 1000 calls, and
// the next call after it is full fails the level. With no ring at all the first call already does.
void Respawn::RespwanCount() {
  Image* ring = circlebar.get();
  if (ring && ring->fillAmount < 1) {
    ring->fillAmount += kCountStep;
    showSecondsLeft();
    return;
  }
  LevelSession* session = gameController.get();
  if (session) {
    session->shown().drivingHudShown(false);
    session->failBecause(FailReason::RespawnRanOut);
  }
  show(levelFailPanel);
  if (ring) ring->fillAmount = 0;
  gameObject().setActive(false);
  if (session) session->shown().musicMuted();
  cancelInvoke();
  // The flag stays set on this component, so a later countdown that runs out still fails the level
  // but brings up no further ads and logs no second event.
  if (!isshowonce) {
    isshowonce = true;
    if (session) showRectBanner();
    withAds([](AllAdsSettings& ads) { ads.ShowInterstitialThanVideoNetAd(); });
    logEvent("LevelFailed" +
             std::to_string(levelNumber(engine().prefs().GetInt(keys::kCurrentLevel))));
  }
}

void Respawn::showSecondsLeft() {
  const Image* ring = circlebar.get();
  if (!ring) return;
  float frame = engine().time().deltaTime;
  // Written as a negation so that a NaN frame length falls back too, not just zero or a negative
  // one.
  if (!(frame > 0)) frame = kNominalFrame;  // the first frame of a panel has no length yet
  // At fill 0.5 there are 500 steps left, which at 1/60 s a frame is 8.33 s and reads as 9.
  // Rounding up keeps the text from showing 0 while steps remain.
  const float steps = std::max(1 - ring->fillAmount, 0.0f) / kCountStep;
  setText(secondsText, std::to_string(static_cast<int>(std::ceil(steps * frame))));
}

void Respawn::ResPawnPlayer_OnCoins() {
  // A tap may come before the panel was first shown, when it found its session.
  if (!gameController) gameController = LevelSession::of(engine());
  LevelSession* session = gameController.get();
  // Short of coins the countdown goes on; an ad is still possible.
  if (!session || !session->spend(session->numbers.respawnPrice)) return;
  respawnCar(false);
}

void Respawn::ReSpwanOnVideo() {
  engine().prefs().SetInt(keys::kRespawn, 1);
  withAds([](AllAdsSettings& ads) { ads.ShowVideoNetThanDisplayRewardedVideo(); });
}

void Respawn::ResPawnPlayer() { respawnCar(true); }

// Shared end of the coin and video paths, which differ only in whether the gun setting is logged.
void Respawn::respawnCar(bool logGun) {
  cancelInvoke();
  playSound(engine(), "RespawnSound");
  if (Image* ring = circlebar.get()) ring->fillAmount = 0;
  Prefs& p = engine().prefs();
  int car = listIndex(p.GetInt(keys::kSelectedCar, 0), player.size(), "player", keys::kSelectedCar);
  // A negative index builds no car, but the session calls below still run and the panel still
  // closes.
  if (car >= 0) {
    GameObject* at = RespawnPosition.get();
    GameObject& built = engine().instantiate(player[car], at ? at->position() : Vec3{0, 0, 0},
                                             at ? at->rotation() : Quat{1, 0, 0, 0});
    Newplayer = built;
    built.setActive(true);
    const int gun = p.GetInt(keys::kGun, 1);
    if (logGun) logInfo(std::to_string(gun));
    // The gun object is active only for a stored value of 0; with nothing stored the default of 1
    // switches it off.
    if (auto* fail = built.getInChildren<LevelFail>(true)) setActive(fail->gun, gun == 0);
  }
  if (LevelSession* session = gameController.get()) {
    session->shown().refuelled();
    session->attachCar();
  }
  gameObject().setActive(false);
}

void Respawn::reflect(Reflector& r) {
  r.field("circlebar", circlebar);
  r.field("secondsText", secondsText);
  r.field("levelFailPanel", levelFailPanel);
  r.field("RespawnPosition", RespawnPosition);
  r.field("Newplayer", Newplayer);
  r.field("gameController", gameController);
  r.field("isshowonce", isshowonce);
  r.op("RespwanCount", this, &Respawn::RespwanCount);
  r.op("ResPawnPlayer_OnCoins", this, &Respawn::ResPawnPlayer_OnCoins);
  r.op("ReSpwanOnVideo", this, &Respawn::ReSpwanOnVideo);
  r.op("ResPawnPlayer", this, &Respawn::ResPawnPlayer);
}

}  // namespace curbside
