// A launch starts a fresh run: whatever the last one changed run-wide is gone, as in a new
// process, and nothing of the last run can be reached through a handle kept from it.
#include <gtest/gtest.h>

#include <memory>

#include "ads/all_ads_settings.h"
#include "app/game.h"
#include "cameras/my_camera.h"
#include "cameras/my_drag.h"
#include "cameras/spin_follow_camera.h"
#include "services/services.h"
#include "vehicle/vehicle.h"

namespace curbside {
namespace {

TEST(GameRun, RelaunchStartsWithEveryRunWideSettingAsANewProcessHasIt) {
  Game game(GameOptions{}, nullptr);
  game.launch();
  const DriverInput held;
  ASSERT_EQ(VehicleController::controlScheme(), ControlScheme::Buttons);
  VehicleController::setControlScheme(ControlScheme::Joystick);
  VehicleController::setOverrideInput(&held);
  AllAdsSettings::isInterstitalonceShown() = true;
  MyCamera::isDrag() = true;
  My_Drag::isdrag() = true;
  SpinFollowCamera::rotating() = false;
  ASSERT_NE(AllAdsSettings::Instance(), nullptr) << "the start-up scene makes the ad manager";
  const Ref<AllAdsSettings> oldManager = AllAdsSettings::Instance();
  // Held weakly: a network kept alive past its engine would read that engine's clock.
  const std::weak_ptr<DisplayAdNetwork> oldNetwork = services(game.engine()).displayAds;

  game.launch();
  EXPECT_EQ(VehicleController::controlScheme(), ControlScheme::Buttons);
  EXPECT_FALSE(AllAdsSettings::isInterstitalonceShown());
  EXPECT_FALSE(MyCamera::isDrag());
  EXPECT_FALSE(My_Drag::isdrag());
  EXPECT_TRUE(SpinFollowCamera::rotating());
  EXPECT_FALSE(oldManager) << "a handle from the last run names nothing in this one";
  EXPECT_NE(AllAdsSettings::Instance(), nullptr);
  EXPECT_TRUE(oldNetwork.expired()) << "the last run's networks went with it";
  EXPECT_NE(services(game.engine()).displayAds, nullptr) << "each run has its own networks";
}

TEST(GameRun, ShutdownLeavesNoObjectOfTheRunAndSettersWithoutAnEngineChangeNothing) {
  Game game(GameOptions{}, nullptr);
  game.launch();
  for (int i = 0; i < 30; ++i) game.engine().frame(1.0f / 60);
  game.shutdown();
  ASSERT_NE(game.lastRun(), nullptr);
  EXPECT_EQ(game.lastRun()->handles().liveCount(), 0u);

  // The runner's drive state lets go of its input after the game has gone.
  VehicleController::setOverrideInput(nullptr);
  VehicleController::setControlScheme(ControlScheme::Gyro);
  EXPECT_EQ(VehicleController::controlScheme(), ControlScheme::Buttons);
  EXPECT_EQ(AllAdsSettings::Instance(), nullptr);
}

}  // namespace
}  // namespace curbside
