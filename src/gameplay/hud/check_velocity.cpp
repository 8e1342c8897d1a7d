/*
 * A repeating call, started on enable and cancelled on disable, turns the car's speed and
 * direction into one flag, which showSecond applies to the two buttons as opposite active states.
 * Nothing is remembered between polls, and while there is no car the buttons stay as they were.
 */
#include "gameplay/hud/check_velocity.h"

#include <glm/geometric.hpp>

#include "base/log.h"
#include "engine/engine.h"
#include "engine/physics.h"
#include "engine/ui/refs.h"
#include "vehicle/vehicle.h"

namespace curbside {

namespace {
constexpr float kPollSeconds = 0.1f;
constexpr double kStandingStill = 0.01;
}  // namespace

void checkvelocity::onEnable() { invokeRepeating("check_velocity", kPollSeconds, kPollSeconds); }

void checkvelocity::onDisable() { cancelInvoke("check_velocity"); }

void checkvelocity::check_velocity() {
  // No car while the respawn panel has removed it.
  auto* vc = engine().findObjectOfType<VehicleController>();
  if (!vc) return;
  auto* body = vc->getComponent<Rigidbody>();
  // A car without a Rigidbody counts as speed 0 and so takes the standing-still branch.
  const double speed = body ? glm::length(body->velocity()) : 0.0;
  if (speed < kStandingStill) {
    showSecond(true);
    return;
  }
  logInfo("directin" + std::to_string(vc->direction()));
  showSecond(vc->canReverseNow() && vc->direction() == -1);
}

void checkvelocity::showSecond(bool second) {
  if (buttons.size() > 0) setActive(buttons[0], !second);
  if (buttons.size() > 1) setActive(buttons[1], second);
}

void checkvelocity::reflect(Reflector& r) {
  r.field("buttons", buttons);
  r.op("check_velocity", this, &checkvelocity::check_velocity);
}

}  // namespace curbside
