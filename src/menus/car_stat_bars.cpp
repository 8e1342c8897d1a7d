/*
 * Brings four unlike figures to one bar scale. carStatShares works on the whole garage at once,
 * because each length depends on the lowest and highest car, and update only copies the shown
 * car's row into the images every frame.
 */
#include "menus/car_stat_bars.h"

#include <algorithm>

#include "engine/ui/widgets.h"
#include "menus/car_selection.h"

namespace curbside {

namespace {

constexpr float kLeast = 0.25f;  // the worst car's bar still shows

CarStatShares statsOf(const VehicleTuning& t) {
  // The order here decides which bar shows which figure. An engine power of 100 at a mass of 1250
  // gives 80; a mass of 0 or less counts as 0 instead of being divided by.
  return {t.topSpeed, t.mass > 0 ? t.enginePower * 1000 / t.mass : 0, t.grip, t.tankCapacity};
}

}  // namespace

std::vector<CarStatShares> carStatShares(const std::vector<VehicleTuning>& cars) {
  std::vector<CarStatShares> shares(cars.size());
  for (int s = 0; s < kCarStats; ++s) {
    float lo = 0, hi = 0;
    for (size_t i = 0; i < cars.size(); ++i) {
      const float v = statsOf(cars[i])[s];
      // The first car seeds both ends, so the initial 0 never counts as a value.
      lo = i ? std::min(lo, v) : v;
      hi = i ? std::max(hi, v) : v;
    }
    // Top speeds of 40, 50 and 60 give 0.25, 0.625 and 1. The test for hi > lo also keeps equal
    // cars from dividing 0 by 0.
    for (size_t i = 0; i < cars.size(); ++i)
      shares[i][s] =
          hi > lo ? kLeast + (1 - kLeast) * (statsOf(cars[i])[s] - lo) / (hi - lo) : 1.0f;
  }
  return shares;
}

void CarStatBars::update() {
  const CarSelection* g = garage.get();
  // Without a garage, or with no row for the index, the bars keep their last lengths.
  if (!g || g->SeclectedCarIndex < 0 || g->SeclectedCarIndex >= int(shares.size())) return;
  for (int s = 0; s < kCarStats; ++s)
    if (Image* bar = bars[s].get()) bar->fillAmount = shares[g->SeclectedCarIndex][s];
}

}  // namespace curbside
