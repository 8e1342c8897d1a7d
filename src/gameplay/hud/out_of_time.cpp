#include "gameplay/hud/out_of_time.h"

#include "engine/ui/refs.h"
#include "gameplay/session/level_session.h"

namespace curbside {

namespace {
constexpr float kFull = 0.95f;
}

void OutOfTime::onEnable() {
  if (Image* ring = circlebar.get()) ring->fillAmount = 0;
  gameController = LevelSession::of(engine());
}

void OutOfTime::update() {
  Image* ring = circlebar.get();
  if (!ring || ring->fillAmount <= kFull) return;
  if (LevelSession* session = gameController.get()) {
    session->shown().drivingHudShown(false);
    // A car stood still on an empty tank lost the time to the tank, not to the driving.
    VehicleController* car = session->sceneVehicle();
    const bool empty = car && car->fuelAmount <= 0;
    session->failBecause(empty ? FailReason::EmptyTank : FailReason::Clock);
  }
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
