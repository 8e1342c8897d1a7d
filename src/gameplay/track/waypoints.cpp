/*
 * Drives an object along the children of the "Waypoints" object, one target at a time, and hides
 * the markers themselves. The rider finds the path in awake; each fixed step then measures the
 * offset to the target once, and uses that same offset both to move and to turn. The index of the
 * target is the only progress it keeps.
 */
#include "gameplay/track/waypoints.h"

#include <glm/geometric.hpp>

#include "engine/engine.h"
#include "engine/ui/render_model.h"

namespace curbside {

namespace {
// Distance at which a marker counts as reached; the rider need not land on it exactly.
constexpr double kArrived = 0.1;
}

void Waypoint::awake() {
  if (auto* mesh = getComponent<ShapeRenderer>()) mesh->setEnabled(false);
}

void WaypointManager::awake() {
  Waypoints.clear();
  for (Waypoint* w : engine().findObjectsOfType<Waypoint>()) Waypoints.push_back(w);
}

void WaypointManager::reflect(Reflector& r) { r.field("Waypoints", Waypoints); }

void WaypointRider::awake() { _waypoints = engine().find("Waypoints"); }

void WaypointRider::fixedUpdate() {
  GameObject* path = _waypoints.get();
  // Without a path there is nowhere to go: the rider stands where it was placed.
  if (!path || path->childCount() == 0) return;
  // Brings an index past the end back to the last child: with 5 children, 7 becomes 4.
  if (_targetWaypoint >= static_cast<int>(path->childCount()))
    _targetWaypoint = static_cast<int>(path->childCount()) - 1;
  GameObject& self = gameObject();
  const Vec3 offset = path->child(_targetWaypoint)->position() - self.position();
  const double distance = glm::length(offset);
  if (distance < kArrived) {
    if (_targetWaypoint + 1 < static_cast<int>(path->childCount())) {
      // The step that reaches a marker only moves the index on; travel towards the next one begins
      // with the following step.
      ++_targetWaypoint;
    } else {
      engine().destroy(self);
      // Leaves at once, so the turning code below does not run on an object given up for
      // destruction.
      return;
    }
  } else {
    const Vec3 direction = offset / static_cast<float>(distance);
    self.setPosition(self.position() + direction * movementSpeed * engine().time().fixedDeltaTime);
  }
  // Standing exactly on a marker gives no direction to turn to.
  if (distance <= 1e-6) return;
  const Vec3 direction = offset / static_cast<float>(distance);
  // Covers half the remaining angle per fixed step, so a bend is rounded off: 80 degrees off
  // becomes 40, then 20.
  self.setRotation(glm::slerp(self.rotation(), lookRotation(direction, kUp), 0.5f));
}

void WaypointRider::reflect(Reflector& r) {
  r.field("_targetWaypoint", _targetWaypoint);
  r.field("_waypoints", _waypoints);
  r.field("movementSpeed", movementSpeed);
}

}  // namespace curbside
