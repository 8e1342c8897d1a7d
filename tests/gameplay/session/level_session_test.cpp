// The level session on its own: its pause state alone sets the time scale, coins are only
// taken when there are enough, the level advances up to the last one, and a session that
// nothing shows still keeps its state.
#include "gameplay/session/level_session.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "storage/prefs.h"

namespace curbside {
namespace {

/// Writes down what the session told it.
struct RecordingView : SessionView {
  std::vector<std::string> told;
  void coinsChanged(int balance, int attempt) override {
    told.push_back("coins " + std::to_string(balance) + " " + std::to_string(attempt));
  }
  void balanceChanged(int balance) override {
    told.push_back("balance " + std::to_string(balance));
  }
  void refuelled() override { told.push_back("refuelled"); }
  void levelEnded() override { told.push_back("ended"); }
};

class LevelSessionTest : public ::testing::Test {
 protected:
  Prefs& prefs() { return engine.prefs(); }

  std::unique_ptr<PrefBackend> store = makeMemoryPrefs();
  Engine engine{*store, nullptr};  // a session needs no physics world
  LevelSession& session = engine.createObject("Session").add<LevelSession>();
  RecordingView view;
};

TEST_F(LevelSessionTest, OnlyRunningLetsTimePass) {
  using P = LevelSession::Pause;
  for (P state : {P::Paused, P::Running, P::Settings, P::OutOfTime, P::Running, P::BuyingTime}) {
    session.setPause(state);
    EXPECT_EQ(session.pause(), state);
    EXPECT_EQ(engine.timeScale(), state == P::Running ? 1 : 0) << static_cast<int>(state);
  }
}

TEST_F(LevelSessionTest, SpendingTakesCoinsOnlyWhenThereAreEnough) {
  session.view = &view;
  prefs().SetInt("TotalCash", 4999);
  prefs().SetInt("levelcash", 300);
  EXPECT_FALSE(session.spend(5000));
  EXPECT_EQ(prefs().GetInt("TotalCash"), 4999);
  EXPECT_TRUE(view.told.empty()) << "nothing to show when nothing changed";

  session.addCoins(1);
  EXPECT_TRUE(session.spend(5000));
  EXPECT_EQ(prefs().GetInt("TotalCash"), 0);
  EXPECT_EQ(prefs().GetInt("levelcash"), 301) << "spending leaves the attempt's coins";
  EXPECT_EQ(view.told, (std::vector<std::string>{"coins 5000 301", "coins 0 301"}));

  session.numbers.levelAdCoins = 750;
  session.grantAdCoins();
  EXPECT_EQ(prefs().GetInt("TotalCash"), 750);
  EXPECT_EQ(view.told.back(), "balance 750");
}

TEST_F(LevelSessionTest, TheLevelAdvancesUpToTheLastOne) {
  session.numbers.lastLevel = 2;
  prefs().SetInt("CurrentLevel", 1);
  EXPECT_TRUE(session.advanceLevel());
  EXPECT_EQ(prefs().GetInt("CurrentLevel"), 2);
  EXPECT_FALSE(session.advanceLevel()) << "after the last level the way leads home";
  EXPECT_EQ(prefs().GetInt("CurrentLevel"), 2);
}

TEST_F(LevelSessionTest, WithoutAViewOrACarTheStateStillMoves) {
  session.addCoins(500);
  session.refuel();  // no car: nothing to fill
  session.endLevel();
  session.completeLevel();
  EXPECT_EQ(prefs().GetInt("TotalCash"), 500);
  EXPECT_EQ(session.Toatalcoins, 500);
  EXPECT_EQ(prefs().GetInt("UnlockLevel"), 1);
  EXPECT_EQ(LevelSession::of(engine), &session);
}

}  // namespace
}  // namespace curbside

namespace curbside {
namespace {

TEST(FinishResultTest, StarsGoByTheShareOfTheLimitLeft) {
  struct Case {
    float left, limit;
    int stars;
  };
  for (Case c : {Case{61, 120, 3}, Case{60, 120, 2}, Case{30.5f, 120, 2}, Case{30, 120, 1},
                 Case{0, 120, 1}, Case{200, 120, 3},
                 // A level without a limit cannot be judged by it: one star.
                 Case{10, 0, 1}}) {
    SCOPED_TRACE(testing::Message() << c.left << " of " << c.limit);
    EXPECT_EQ(starsForTimeLeft(c.left, c.limit), c.stars);
  }
}

TEST(FinishResultTest, TimesReadInMinutesSecondsAndTenths) {
  EXPECT_EQ(raceTimeText(0), "0:00.0");
  EXPECT_EQ(raceTimeText(65.04f), "1:05.0");
  EXPECT_EQ(raceTimeText(59.96f), "1:00.0");  // rounds up into the next minute, never 0:60.0
  EXPECT_EQ(raceTimeText(-3), "0:00.0");
}

TEST_F(LevelSessionTest, AFinishKeepsTheBestTimeAndTheMostStars) {
  prefs().SetInt("CurrentLevel", 4);
  FinishResult first = session.recordFinish(40, 50, 90);
  EXPECT_TRUE(first.newBest);
  EXPECT_EQ(first.stars, 3);
  EXPECT_FLOAT_EQ(prefs().GetFloat("BestTime5", 0), 40);
  EXPECT_EQ(prefs().GetInt("Stars5"), 3);

  FinishResult slower = session.recordFinish(75, 15, 90);
  EXPECT_FALSE(slower.newBest);
  EXPECT_EQ(slower.stars, 1);
  EXPECT_FLOAT_EQ(slower.bestTime, 40);
  EXPECT_FLOAT_EQ(prefs().GetFloat("BestTime5", 0), 40);
  EXPECT_EQ(prefs().GetInt("Stars5"), 3);  // the record keeps the most stars

  EXPECT_TRUE(session.recordFinish(39.5f, 50.5f, 90).newBest);
  EXPECT_FLOAT_EQ(prefs().GetFloat("BestTime5", 0), 39.5f);
  EXPECT_FLOAT_EQ(prefs().GetFloat("BestTime4", -1), -1);  // only the level played
}

}  // namespace
}  // namespace curbside
