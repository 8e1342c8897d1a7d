// The garage card's stat bars: top speed, acceleration, grip and tank of the car shown, each
// bar as long as the car's number stands among the garage's cars.
#pragma once

#include <array>
#include <vector>

#include "engine/component.h"
#include "vehicle/vehicle.h"

namespace curbside {

class CarSelection;
class Image;

/// Top speed, acceleration (engine power per tonne), grip, tank capacity.
inline constexpr int kCarStats = 4;
using CarStatShares = std::array<float, kCarStats>;

/// Each car's bar lengths, 0..1: the garage's best at a stat fills its bar, the worst shows a
/// quarter of it, the rest in between by their number; a stat where all cars are equal fills.
std::vector<CarStatShares> carStatShares(const std::vector<VehicleTuning>& cars);

class CarStatBars : public Component {
  CURBSIDE_COMPONENT(CarStatBars)
 public:
  std::vector<CarStatShares> shares;  ///< per garage car, in browsing order
  Ref<CarSelection> garage;
  std::array<Ref<Image>, kCarStats> bars;

  void update() override;
};

}  // namespace curbside
