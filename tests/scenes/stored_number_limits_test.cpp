// Every sum the game makes on a number it reads from the store, at the ends of the int
// range: balances saturate at the maximum, spending never counts below a balance it refused,
// and stored level and car indices count from the level or car actually played. The
// sanitizer build aborts on a signed overflow, so each case also proves there is none.
#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/refs.h"
#include "menus/car_selection.h"
#include "menus/menu_controller.h"
#include "scenes/parking_fixture.h"

namespace curbside {
namespace {

// Drives each sum with a stored number at or near an end of the int range and checks what comes
// out. A table row holds a name, a function that brings up the scene, sets the store and triggers
// the sum, and the results expected of it. TheSumStaysInRange runs that function first, then
// compares the returned text, the stored keys and, where one is given, a traced line. kBalances
// covers cash and kIndices covers level and car numbers.
constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

// Declared ahead because the two types need each other: a Site's function takes the test, and the
// test takes a Site as its parameter.
class StoredNumberLimitsTest;

// Rows fill this by position, so the order of the fields matters. The last one has a default and
// can be left out.
struct Site {
  const char* name;
  /// Loads the site's scene and does the sum; returns the text the site shows of it.
  std::string (*act)(StoredNumberLimitsTest&);
  std::string shows;
  std::vector<std::pair<std::string, int>> stored;  ///< keys and values afterwards
  std::string traceLine = "";                       ///< a line the site traces, if any
  // Lets a failure print the row's name instead of the raw bytes of the struct.
  friend std::ostream& operator<<(std::ostream& o, const Site& s) { return o << s.name; }
};

// The lambdas in the tables are not members of this class, so the using lines make public what
// they call from the two fixtures. A row that needs another protected helper needs another line
// here.
class StoredNumberLimitsTest : public testing::ParkingFixture,
                               public ::testing::WithParamInterface<Site> {
 public:
  using GameplayFixture::car;
  using GameplayFixture::clock;
  using GameplayFixture::engine;
  using GameplayFixture::enter;
  using GameplayFixture::frames;
  using GameplayFixture::gc;
  using GameplayFixture::on;
  using GameplayFixture::play;
  using GameplayFixture::playAndStart;
  using GameplayFixture::prefs;
  using GameplayFixture::readyAds;
  using GameplayFixture::seconds;
  using GameplayFixture::text;
  using GameplayFixture::traced;
  using ParkingFixture::mission;
  using ParkingFixture::parkAndStart;
  using ParkingFixture::reward;

  void menu() {
    engine.loadSceneNow("MainMenu");
    frames(1);
  }
  MenuController& menuController() { return on<MenuController>("MenuController"); }
  CarSelection& garage() { return on<CarSelection>("Canvas/GarageScreen"); }
  /// The car drives into a zone tagged `tag`.
  void enterZone(const char* tag) {
    // The tag serves as the object's name too. It is set before enter(), so whatever handles the
    // contact already sees it.
    GameObject& zone = engine.createObject(tag);
    zone.tag = tag;
    enter(zone);
  }
  /// Cars in the level's list: a stored car index past it drives the last one.
  int carCount() {
    // Counting loads level 0, so a caller has to load the level it wants to test afterwards.
    play(0);
    return static_cast<int>(gc().player.size());
  }
};

TEST_P(StoredNumberLimitsTest, TheSumStaysInRange) {
  const Site& site = GetParam();
  EXPECT_EQ(site.act(*this), site.shows);
  // Read only after the act has finished, so the values are those the sum left behind.
  for (const auto& [key, value] : site.stored) EXPECT_EQ(prefs().GetInt(key), value) << key;
  if (!site.traceLine.empty()) {
    EXPECT_TRUE(traced(site.traceLine)) << site.traceLine;
  }
}

std::string balanceText(StoredNumberLimitsTest& t) { return t.text(t.gc().hud.coinsText); }

const Site kBalances[] = {
    {"CoinTaken",
     [](StoredNumberLimitsTest& t) {
       t.playAndStart(4);
       // Both balances are written once the level is running. 500 more would pass the maximum by
       // 400, so each has to stop at kMax.
       t.prefs().SetInt("TotalCash", kMax - 100);
       t.prefs().SetInt("levelcash", kMax - 100);
       t.gc().AddCoins(500);
       return balanceText(t);
     },
     std::to_string(kMax),
     {{"TotalCash", kMax}, {"levelcash", kMax}}},
    {"LevelAdCoins",
     [](StoredNumberLimitsTest& t) {
       t.playAndStart(4);
       t.prefs().SetInt("TotalCash", kMax - 1);
       t.gc().callbackcoins();
       return t.text(t.gc().hud.lvelcompleteupdatecoins);
     },
     std::to_string(kMax),
     {{"TotalCash", kMax}}},
    {"MenuAdCoins",
     [](StoredNumberLimitsTest& t) {
       t.menu();
       // Already at the maximum, so an award of even one coin would overflow.
       t.prefs().SetInt("TotalCash", kMax);
       t.menuController().updateCoinsFromWatchingAD();
       return t.text(t.menuController().TotalCash);
     },
     std::to_string(kMax),
     {{"TotalCash", kMax}}},
    {"GarageAdCoins",
     [](StoredNumberLimitsTest& t) {
       t.menu();
       // An award of 499 would land exactly on the maximum; anything larger has to be cut off
       // there.
       t.prefs().SetInt("TotalCash", kMax - 499);
       t.garage().After_WatchVideo();
       return t.text(t.garage().TotalCash);
     },
     std::to_string(kMax),
     {{"TotalCash", kMax}}},
    {"CarBoughtBelowNothing",
     [](StoredNumberLimitsTest& t) {
       t.menu();
       t.prefs().SetInt("TotalCash", kMax);
       CarSelection& g = t.garage();
       g.myCars.at(1).carPrice = -1;  // a price set by hand, not by the content
       // PurchaseCar() takes no index and acts on the car selected before it. Taking away a price
       // of -1 adds 1, which would overflow at kMax; the car is still bought and the balance stays
       // put.
       g.SelectCar(1);
       g.PurchaseCar();
       return t.text(g.TotalCash);
     },
     std::to_string(kMax),
     {{"TotalCash", kMax}, {"PurchasedCar1", 1}}},
    {"ExtraTimeRefused",
     [](StoredNumberLimitsTest& t) {
       t.playAndStart(4);
       // Subtracting a price before comparing would overflow here and could turn the lowest
       // balance into a huge one. The refusal must leave the stored value as it was.
       t.prefs().SetInt("TotalCash", kMin);
       t.clock().GetExtraTime_OnCoins();
       return std::string(t.clock().NotEnoughCoins->activeSelf() ? "not enough" : "bought");
     },
     "not enough",
     {{"TotalCash", kMin}}},
    {"RespawnRefused",
     [](StoredNumberLimitsTest& t) {
       t.playAndStart(4);
       t.prefs().SetInt("TotalCash", kMin);
       t.on<Respawn>("Canvas/RespawnPanel").ResPawnPlayer_OnCoins();
       // No text is read at this site; the unchanged balance is what shows the refusal.
       return std::string();
     },
     "",
     {{"TotalCash", kMin}}},
    {"RefuelRefused",
     [](StoredNumberLimitsTest& t) {
       t.playAndStart(4);
       t.prefs().SetInt("TotalCash", kMin);
       RefillTank& refuel = t.on<RefillTank>("Canvas/RefuelPanel");
       refuel.Refill_On_Coins();
       return std::string(refuel.NotEnoughCoins->activeSelf() ? "not enough" : "bought");
     },
     "not enough",
     {{"TotalCash", kMin}}},
    {"CashPanelCount",
     [](StoredNumberLimitsTest& t) {
       // Stored before the scene loads. With the payout of 50 the sum would be 40 past the
       // maximum.
       t.prefs().SetInt("TotalCash", kMax - 10);
       t.parkAndStart(2);  // career level 0 pays 50
       t.mission().waitForCashPanel();
       // The panel gets five seconds to finish counting before its text is read.
       t.seconds(5);
       return t.text(t.reward().totalCoinsText);
     },
     std::to_string(kMax),
     {{"TotalCash", kMax}}},
};

const Site kIndices[] = {
    {"LevelNumberShown",
     [](StoredNumberLimitsTest& t) {
       // The level played is the last one, index 39, and 40 is shown. Adding 1 to the stored
       // number itself would overflow, and that number stays as it was.
       t.play(kMax);
       return t.text(t.gc().hud.levelNo);
     },
     "40",
     {{"CurrentLevel", kMax}}},
    {"ProgressPastTheLastLevel",
     [](StoredNumberLimitsTest& t) {
       // With the unlock count already at the maximum, finishing the last level must neither raise
       // it nor mark the first level as completed.
       t.prefs().SetInt("UnlockLevel", kMax);
       t.play(kMax);
       t.gc().LevelCompleteMethod();
       return std::string();
     },
     "",
     {{"UnlockLevel", kMax}, {"Completedlevel0", 0}}},
    {"ProgressOfTheLastLevelPlayed",
     [](StoredNumberLimitsTest& t) {
       // 39 is the index of the last level, so finishing it moves the count on to 40 and marks
       // level 39.
       t.prefs().SetInt("UnlockLevel", 39);
       t.play(kMax);
       t.gc().LevelCompleteMethod();
       return std::string();
     },
     "",
     {{"UnlockLevel", 40}, {"Completedlevel0", 1}, {"Completedlevel39", 1}}},
    {"NextLevelAfterTheLast",
     [](StoredNumberLimitsTest& t) {
       t.playAndStart(kMax);
       t.gc().NextLevel_Click();
       // The scene name is read one frame after the click, once the change of scene has happened.
       t.frames(1);
       return t.engine.activeSceneName();
     },
     "MainMenu",
     {{"CurrentLevel", kMax}}},
    {"NextLevelAfterTheFirst",
     [](StoredNumberLimitsTest& t) {
       // The lowest number plays level 0, so the next level is 1. Counting from the stored number
       // would give kMin + 1, still far below the list.
       t.playAndStart(kMin);
       t.gc().NextLevel_Click();
       t.frames(1);
       return t.engine.activeSceneName();
     },
     "GamePlay",
     {{"CurrentLevel", 1}}},
    {"CarReported",
     [](StoredNumberLimitsTest& t) {
       t.readyAds();
       // Taken before the huge index is stored, because counting plays a level of its own.
       const int cars = t.carCount();
       t.prefs().SetInt("SelectedCar", kMax);
       t.play(4);
       t.frames(1);
       // Reported cars count from 1, so the last car of a list of n is reported as CurrentCar
       // followed by n.
       return std::string(t.traced("event: CurrentCar" + std::to_string(cars)) ? "the last car"
                                                                               : "another car");
     },
     "the last car",
     {{"SelectedCar", kMax}}},
    {"CarReportedBelowTheList",
     [](StoredNumberLimitsTest& t) {
       t.readyAds();
       t.prefs().SetInt("SelectedCar", kMin);
       t.play(4);
       t.frames(1);
       return std::string();
     },
     "",
     {{"SelectedCar", kMin}},
     "event: CurrentCar1"},
    {"FailReported",
     [](StoredNumberLimitsTest& t) {
       t.readyAds();
       t.playAndStart(kMax);
       // The reported number comes from the level played, index 39, plus 1.
       t.enterZone("LevelFail");
       return std::string();
     },
     "",
     {},
     "event: LevelFailed40"},
    {"FinishReported",
     [](StoredNumberLimitsTest& t) {
       t.readyAds();
       t.playAndStart(kMax);
       t.enterZone("LevelComplete");
       t.seconds(3.1);
       return std::string();
     },
     "",
     {},
     "event: LevelComplete40"},
    {"RespawnRunOutReported",
     [](StoredNumberLimitsTest& t) {
       t.readyAds();
       t.playAndStart(kMax);
       Respawn& respawn = t.on<Respawn>("Canvas/RespawnPanel");
       respawn.circlebar->fillAmount = 1;  // the countdown has run out
       // Called by hand, so the full circle is dealt with at once; it reports the same
       // LevelFailed40 as the fail zone.
       respawn.RespwanCount();
       return std::string();
     },
     "",
     {},
     "event: LevelFailed40"},
};

// The test framework accepts only letters, digits and underscores here and wants each name once
// per suite, so row names have to keep to that.
std::string siteName(const ::testing::TestParamInfo<Site>& info) { return info.param.name; }

// The prefix separates the tables in test names, as in
// Balances/StoredNumberLimitsTest.TheSumStaysInRange/CoinTaken.
INSTANTIATE_TEST_SUITE_P(Balances, StoredNumberLimitsTest, ::testing::ValuesIn(kBalances),
                         siteName);
INSTANTIATE_TEST_SUITE_P(Indices, StoredNumberLimitsTest, ::testing::ValuesIn(kIndices), siteName);

}  // namespace
}  // namespace curbside
