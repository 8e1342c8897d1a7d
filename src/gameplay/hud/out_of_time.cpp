#include "gameplay/hud/out_of_time.h"

#include "engine/ui/refs.h"
#include "gameplay/session/game_controller.h"

namespace curbside {

namespace {
constexpr float kFull = 0.95f;
}

void OutOfTime::onEnable() {
  if (Image* ring = circlebar.get()) ring->fillAmount = 0;
  gameController = engine().findObjectOfType<GameController>();
}

void OutOfTime::update() {
  Image* ring = circlebar.get();
  if (!ring || ring->fillAmount <= kFull) return;
  if (GameController* gc = gameController.get()) hide(gc->gamePlayUI);
  show(levelFailPanel);
  ring->fillAmount = 0;
  gameObject().setActive(false);
}

void OutOfTime::reflect(Reflector& r) {
  r.field("circlebar", circlebar);
  r.field("levelFailPanel", levelFailPanel);
  r.field("gameController", gameController);
}

}  // namespace curbside
