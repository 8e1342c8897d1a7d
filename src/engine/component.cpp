/*
 * Hands enable changes, delayed calls and routines to the engine with this component as owner, so
 * cancelling touches no other's.
 */
#include "engine/component.h"

#include "engine/engine.h"

namespace curbside {

Component::~Component() = default;

Engine& Component::engine() const { return object_->engine(); }

void Component::setEnabled(bool e) {
  if (e == enabled_) return;
  enabled_ = e;
  // During a build only the flag changes; beginLifecycle honours it once the tree is complete.
  if (object_ && object_->built_) engine().onEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyed_ && object_ && object_->activeInHierarchy();
}

void Component::invoke(std::string_view op, float delay) {
  // An operation the engine can't find logs an error and schedules nothing.
  engine().scheduleInvoke(*this, op, delay, 0, false);
}

void Component::invokeRepeating(std::string_view op, float first, float period) {
  engine().scheduleInvoke(*this, op, first, period, true);
}

// The empty name matches every pending call this component owns.
void Component::cancelInvoke() { engine().cancelInvokes(*this, {}); }
void Component::cancelInvoke(std::string_view op) { engine().cancelInvokes(*this, op); }
bool Component::isInvoking(std::string_view op) const { return engine().hasInvoke(*this, op); }
void Component::startRoutine(Routine r) { engine().addRoutine(*this, std::move(r)); }
void Component::stopAllRoutines() { engine().stopRoutines(*this); }

}  // namespace curbside
