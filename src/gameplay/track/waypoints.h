// Waypoint markers and a rider that moves its own object along the children of the object
// named "Waypoints", in child order, and is destroyed at the last one.
#pragma once

#include <vector>

#include "engine/component.h"

namespace curbside {

/// A path marker, invisible in play.
class Waypoint : public Component {
  CURBSIDE_COMPONENT(Waypoint)
 public:
  void awake() override;
};

/// Collects the scene's markers; nothing reads the list.
class WaypointManager : public Component {
  CURBSIDE_COMPONENT(WaypointManager)
 public:
  std::vector<Ref<Waypoint>> Waypoints;
  void awake() override;
  void reflect(Reflector& r) override;
};

class WaypointRider : public Component {
  CURBSIDE_COMPONENT(WaypointRider)
 public:
  float movementSpeed = 3;  ///< units per second

  void awake() override;
  void fixedUpdate() override;
  void reflect(Reflector& r) override;

 private:
  int _targetWaypoint = 0;
  Ref<GameObject> _waypoints;
};

}  // namespace curbside
