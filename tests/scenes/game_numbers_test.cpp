// The game's numbers come from content/settings.json: a changed refuel price is what the
// refuel panel says and what it charges; a number out of range is a content error, and a
// table that leaves a number out keeps the game's own value.
#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "gameplay_fixture.h"
#include "scenes/content.h"
#include "vehicle/vehicle.h"

namespace curbside::testing {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

/// A copy of the content folder whose settings.json carries `numbers`, read while it lives.
class ContentCopy {
 public:
  explicit ContentCopy(const std::string& numbers)
      // One folder per test: ctest runs the tests of this file side by side.
      : dir_(fs::path(::testing::TempDir()) /
             (std::string("numbers_") +
              ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
    fs::remove_all(dir_);
    fs::copy(contentDir(), dir_, fs::copy_options::recursive);
    std::ofstream(dir_ / "settings.json")
        << R"({"storePageUrlPrefix": "s", "developerPageUrl": "d", "applicationId": "a",
              "shareSubject": "x", "shareBody": "y", "numbers": )"
        << numbers << "}";
    setenv("CURBSIDE_CONTENT", dir_.c_str(), 1);
  }
  ~ContentCopy() {
    unsetenv("CURBSIDE_CONTENT");
    fs::remove_all(dir_);
  }
  std::string dir() const { return dir_.string(); }

 private:
  fs::path dir_;
};

class GameNumbersTest : public GameplayFixture {};

TEST_F(GameNumbersTest, TheRefuelPriceIsWhatThePanelSaysAndWhatItCharges) {
  ContentCopy content(R"({"refuelPrice": 1234, "refuelFill": 45})");
  playAndStart();
  GameObject& panel = path("Canvas/RefuelPanel");
  EXPECT_EQ(on<Button>("Canvas/RefuelPanel/Coins").label, "1234 COINS");
  EXPECT_EQ(on<Text>("Canvas/RefuelPanel/Offer").text, "FILL THE TANK TO 45");

  prefs().SetInt("TotalCash", 2000);
  panel.setActive(true);
  panel.get<RefillTank>()->Refill_On_Coins();
  EXPECT_EQ(prefs().GetInt("TotalCash"), 766);
  EXPECT_EQ(text(gc().hud.coinsText), "766");
  EXPECT_FLOAT_EQ(engine.findObjectOfType<VehicleController>()->fuelAmount, 45);
  EXPECT_FALSE(panel.activeSelf());

  // Short of the new price: nothing is taken.
  panel.setActive(true);
  panel.get<RefillTank>()->Refill_On_Coins();
  EXPECT_EQ(prefs().GetInt("TotalCash"), 766);
}

TEST(GameNumbersLoadTest, LeftOutNumbersKeepTheGamesOwnAndBadOnesNameTheField) {
  {
    ContentCopy content(R"({"coinValue": 250})");
    const GameNumbers n = loadGameSettings(content.dir()).numbers;
    EXPECT_EQ(n.coinValue, 250);
    EXPECT_EQ(n.refuelPrice, GameNumbers{}.refuelPrice);
    EXPECT_EQ(n.lastLevel, GameNumbers{}.lastLevel);
  }
  const std::pair<const char*, const char*> bad[] = {
      {R"({"refuelPrice": -1})",
       "settings.json: numbers.refuelPrice: must be between 0 and 1000000"},
      {R"({"extraTimeSeconds": 0})", "settings.json: numbers.extraTimeSeconds:"},
      {R"({"refuelFill": 5000})", "settings.json: numbers.refuelFill: must be at most 1000"},
      {R"({"respawnPrice": 1.5})", "settings.json: numbers.respawnPrice:"},
      {R"({"lastLevel": 40})", "settings.json: numbers.lastLevel: must be between 0 and 39"},
      {R"({"refuelPrise": 10})", "settings.json: numbers.refuelPrise: unknown field"},
      {R"({"trainingPay": []})", "settings.json: numbers.trainingPay: needs at least one entry"},
      {R"({"careerPay": [5, -1]})",
       "settings.json: numbers.careerPay[1]: must be between 0 and 1000000"},
  };
  for (auto [numbers, error] : bad) {
    ContentCopy content(numbers);
    try {
      loadGameSettings(content.dir());
      ADD_FAILURE() << numbers << " loaded";
    } catch (const ContentError& e) {
      EXPECT_THAT(e.what(), HasSubstr(error)) << numbers;
    }
  }
}

}  // namespace
}  // namespace curbside::testing
