#include "gameplay/track/track_pickups.h"

#include "engine/ui/refs.h"
#include "gameplay/session/game_controller.h"
#include "storage/pref_keys.h"

namespace curbside {

namespace {
bool isPlayer(const GameObject& o) { return o.tag == "Player"; }
}  // namespace

void CheckPoint::awake() {
  engine().prefs().SetInt(keys::kCheckPoint, 0);
  gameController = engine().findObjectOfType<GameController>();
}

void CheckPoint::onTriggerEnter(GameObject& other) {
  if (!isPlayer(other)) return;
  if (GameController* gc = gameController.get()) {
    if (GameObject* marker = gc->newTransform.get())
      marker->setPositionAndRotation(gameObject().position(), gameObject().rotation());
    show(gc->checkPointText);
    show(gc->CheckPointUI);
  }
  engine().prefs().SetInt(keys::kCheckPoint, 1);
  gameObject().setActive(false);
}

void CheckPoint::reflect(Reflector& r) { r.field("gameController", gameController); }

void CoinsCollection::awake() { gameController = engine().findObjectOfType<GameController>(); }

void CoinsCollection::onTriggerEnter(GameObject& other) {
  if (!isPlayer(other)) return;
  if (GameController* gc = gameController.get()) gc->AddCoins(kValue);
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
