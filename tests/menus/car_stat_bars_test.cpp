/*
 * Checks how tuning numbers become bar lengths and how the garage card keeps up with what it
 * shows. The first two tests call carStatShares directly on invented cars. The last puts
 * CarSelection, CarStatBars and StoredBalance on one screen with ready-made shares, so it tests
 * the following from frame to frame and not the arithmetic.
 */
#include "menus/car_stat_bars.h"

#include "engine/ui/widgets.h"
#include "menu_fixture.h"
#include "menus/car_selection.h"
#include "menus/stored_balance.h"
#include "storage/pref_keys.h"

namespace curbside::testing {
namespace {

VehicleTuning car(float topSpeed, float power, float mass, float grip, float tank) {
  VehicleTuning t;
  t.topSpeed = topSpeed;
  t.enginePower = power;
  t.mass = mass;
  t.grip = grip;
  t.tankCapacity = tank;
  return t;
}

TEST(CarStatSharesTest, TheBestFillsItsBarTheWorstShowsAQuarterTheRestByTheirNumbers) {
  // Acceleration is power per mass: the heavy strong car and the light weak one tie.
  const auto shares = carStatShares({car(38, 1.0f, 1000, 1.0f, 60), car(44, 2.0f, 2000, 1.2f, 80),
                                     car(50, 1.5f, 1000, 1.1f, 70)});
  ASSERT_EQ(shares.size(), 3u);
  // One row per car: top speed, acceleration, then grip and tank. The worst maps to 0.25 and the
  // best to 1, so a top speed of 44 between 38 and 50 is halfway: 0.25 + 0.75 * 0.5 = 0.625.
  const CarStatShares expected[] = {
      {0.25f, 0.25f, 0.25f, 0.25f}, {0.625f, 0.25f, 1, 1}, {1, 1, 0.625f, 0.625f}};
  for (size_t i = 0; i < 3; ++i)
    for (int s = 0; s < kCarStats; ++s) EXPECT_NEAR(shares[i][s], expected[i][s], 1e-4f) << i << s;
}

TEST(CarStatSharesTest, EqualCarsAndALoneCarFillTheirBars) {
  // With no gap between best and worst there is no scale to place a car on; a full bar is the
  // agreed result.
  for (const auto& cars : {std::vector<VehicleTuning>{car(40, 1, 1200, 1, 60)},
                           std::vector<VehicleTuning>(3, car(40, 1, 1200, 1, 60))})
    for (const CarStatShares& s : carStatShares(cars))
      for (float share : s) EXPECT_EQ(share, 1);
  EXPECT_TRUE(carStatShares({}).empty());
  // A car with no mass gets no acceleration, not a division by zero.
  const auto massless = carStatShares({car(40, 1, 0, 1, 60), car(40, 1, 1000, 1, 60)});
  EXPECT_EQ(massless[0][1], 0.25f);
}

class GarageCardTest : public MenuFixture {};

TEST_F(GarageCardTest, BarsFollowTheCarShownAndTheBalanceFollowsTheStore) {
  CarSelection* garage = nullptr;
  CarStatBars* stats = nullptr;
  Text* balance = nullptr;
  build([&] {
    GameObject& screen = engine.createObject("Garage");
    garage = &screen.add<CarSelection>();
    for (int i = 0; i < 2; ++i)
      garage->myCars.push_back(Cars{"Car", engine.createObject("Model", &screen), "", 0});
    stats = &screen.add<CarStatBars>();
    stats->garage = *garage;
    // Each car gets different values, so a bar still showing the other car's share is noticed.
    stats->shares = {{0.25f, 0.5f, 0.75f, 1}, {1, 1, 0.25f, 0.25f}};
    for (int s = 0; s < kCarStats; ++s)
      stats->bars[s] = engine.createObject("Bar", &screen).add<Image>();
    GameObject& label = engine.createObject("Balance", &screen);
    balance = &label.add<Text>();
    // Shares the object with the Text it writes to.
    label.add<StoredBalance>();
  });
  prefs().SetInt(keys::kTotalCash, 30000);
  frames(1);
  EXPECT_EQ(stats->bars[2]->fillAmount, 0.75f);
  EXPECT_EQ(balance->text, "30000");
  garage->NextCar();
  prefs().SetInt(keys::kTotalCash, 12);  // paid elsewhere, while the garage is open
  frames(1);
  // The index moved from 0 to 1, and one frame was enough for the bars to take the second row.
  EXPECT_EQ(stats->bars[0]->fillAmount, 1);
  EXPECT_EQ(stats->bars[3]->fillAmount, 0.25f);
  EXPECT_EQ(balance->text, "12");
  garage->SeclectedCarIndex = 7;  // no such car: the bars stay as they were
  frames(1);
  EXPECT_EQ(stats->bars[0]->fillAmount, 1);
}

}  // namespace
}  // namespace curbside::testing
