/*
 * Trigger handlers for the things the player's car drives through. The checkpoint and the coin
 * look up the session in awake, react in onTriggerEnter and then deactivate their own object,
 * which is why they fire once. The boost zone stays active and applies its flag to the button at
 * each entry.
 */
#include "gameplay/track/track_pickups.h"

#include "engine/ui/audio.h"
#include "engine/ui/refs.h"
#include "gameplay/session/level_session.h"
#include "storage/pref_keys.h"

namespace curbside {

namespace {
bool isPlayer(const GameObject& o) { return o.tag == "Player"; }
}  // namespace

void CheckPoint::awake() {
  // Clears a mark that an earlier run may have left in the preferences.
  engine().prefs().SetInt(keys::kCheckPoint, 0);
  gameController = LevelSession::of(engine());
}

void CheckPoint::onTriggerEnter(GameObject& other) {
  if (!isPlayer(other)) return;
  if (LevelSession* session = gameController.get()) {
    if (GameObject* marker = session->newTransform.get())
      marker->setPositionAndRotation(gameObject().position(), gameObject().rotation());
    session->shown().checkpointReached();
  }
  // Written even when no session was found; only the marker and the notice depend on one.
  engine().prefs().SetInt(keys::kCheckPoint, 1);
  gameObject().setActive(false);
}

void CheckPoint::reflect(Reflector& r) { r.field("gameController", gameController); }

void CoinsCollection::awake() { gameController = LevelSession::of(engine()); }

void CoinsCollection::onTriggerEnter(GameObject& other) {
  if (!isPlayer(other)) return;
  // Without a session the coin still sounds and disappears but pays nothing.
  if (LevelSession* session = gameController.get()) session->addCoins(session->numbers.coinValue);
  playSound(engine(), "CoinSound");
  gameObject().setActive(false);
}

void CoinsCollection::reflect(Reflector& r) { r.field("gameController", gameController); }

void IncreaseSpeed::onTriggerEnter(GameObject& other) {
  if (isPlayer(other)) setActive(NosButton, increaseSpeed);
}

void IncreaseSpeed::reflect(Reflector& r) {
  r.field("increaseSpeed", increaseSpeed);
  r.field("NosButton", NosButton);
}

}  // namespace curbside
