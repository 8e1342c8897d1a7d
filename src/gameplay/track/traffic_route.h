// TrafficRoute: moves its object (a kinematic body: a car on its round, a walker) along a
// closed loop of points at a steady speed, facing the way it goes. The motion is a function
// of the distance travelled only, so where it will be a few seconds on can be told now.
#pragma once

#include <vector>

#include "engine/component.h"

namespace curbside {

class TrafficRoute : public Component {
  CURBSIDE_COMPONENT(TrafficRoute)
 public:
  /// World positions, driven in order and from the last back to the first, round and round.
  std::vector<Vec3> points;
  float speed = 6;  ///< metres per second

  /// Where the object will be `seconds` of game time from now (the autopilot plans with it).
  Vec3 positionIn(float seconds) const;
  /// Metres along the loop from the first point; set it to start part of the way round.
  float travelled = 0;

  void start() override;
  void fixedUpdate() override;
  void reflect(Reflector& r) override;

 private:
  struct Place {
    Vec3 position;
    Vec3 direction;
  };
  Place placeAt(float distance) const;
  float loopLength() const;
  void pose();
};

}  // namespace curbside
