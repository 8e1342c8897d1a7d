/*
 * Turns one number, the distance travelled, into a place on a closed loop of points. start and
 * fixedUpdate pose the object from that number, while positionIn puts a later distance through the
 * same placeAt without moving anything. A forecast therefore holds only while the speed and the
 * points stay as they are.
 */
#include "gameplay/track/traffic_route.h"

#include <cmath>

#include "engine/engine.h"

namespace curbside {

float TrafficRoute::loopLength() const {
  float total = 0;
  // The modulo adds the closing leg from the last point to the first. A single point is its own
  // neighbour and gives 0.
  for (size_t i = 0; i < points.size(); ++i)
    total += glm::distance(points[i], points[(i + 1) % points.size()]);
  return total;
}

TrafficRoute::Place TrafficRoute::placeAt(float distance) const {
  if (points.empty()) return {gameObject().position(), gameObject().forward()};
  const float total = loopLength();
  // One point, or points that all coincide: no direction can be derived, and fmod by 0 would give
  // NaN.
  if (total <= 0) return {points.front(), gameObject().forward()};
  float left = std::fmod(distance, total);
  // fmod keeps the sign of the distance: on a 40 m loop, -10 stays -10 and becomes 30 here.
  if (left < 0) left += total;
  // Wraps instead of ending at the last leg, since rounding in the subtractions can leave a sliver
  // over.
  for (size_t i = 0;; i = (i + 1) % points.size()) {
    const Vec3 a = points[i], b = points[(i + 1) % points.size()];
    const float leg = glm::distance(a, b);
    // A repeated point makes a leg of no length, which must not be divided by. The total above 0
    // guarantees that a longer leg follows.
    if (leg <= 0) continue;
    if (left <= leg) return {a + (b - a) * (left / leg), (b - a) / leg};
    left -= leg;
  }
}

Vec3 TrafficRoute::positionIn(float seconds) const {
  return placeAt(travelled + speed * seconds).position;
}

void TrafficRoute::pose() {
  const Place p = placeAt(travelled);
  GameObject& self = gameObject();
  self.setPosition(p.position);
  // Height is dropped so that a slope does not tilt the object; on a vertical leg it keeps its
  // last heading.
  const Vec3 flat(p.direction.x, 0, p.direction.z);
  if (glm::length(flat) > 1e-4f) self.setRotation(lookRotation(glm::normalize(flat), kUp));
}

void TrafficRoute::start() { pose(); }

void TrafficRoute::fixedUpdate() {
  travelled += speed * engine().time().fixedDeltaTime;
  // Kept within one loop so the distance never loses precision over a long level.
  if (const float total = loopLength(); total > 0) travelled = std::fmod(travelled, total);
  pose();
}

void TrafficRoute::reflect(Reflector& r) {
  r.field("speed", speed);
  r.field("travelled", travelled);
}

}  // namespace curbside
