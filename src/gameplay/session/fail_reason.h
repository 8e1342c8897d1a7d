// Why an attempt at a level failed, and the line the failed panel shows for it.
#pragma once

namespace curbside {

enum class FailReason {
  Clock,          ///< the level clock ran out and no time was bought
  Water,          ///< the car drove into water
  FailZone,       ///< the car left the road into a fail zone
  Traffic,        ///< the car hit a vehicle
  Pedestrian,     ///< the car hit someone walking
  EmptyTank,      ///< the clock ran out while the tank stood empty
  RespawnRanOut,  ///< the keep-driving offer ran out untaken
};

constexpr const char* failReasonText(FailReason reason) {
  switch (reason) {
    case FailReason::Clock:
      return "OUT OF TIME";
    case FailReason::Water:
      return "YOU DROVE INTO THE WATER";
    case FailReason::FailZone:
      return "YOU LEFT THE ROAD";
    case FailReason::Traffic:
      return "YOU HIT A CAR";
    case FailReason::Pedestrian:
      return "YOU HIT A PEDESTRIAN";
    case FailReason::EmptyTank:
      return "YOUR TANK RAN EMPTY";
    case FailReason::RespawnRanOut:
      return "THE RESPAWN OFFER RAN OUT";
  }
  return "";
}

}  // namespace curbside
