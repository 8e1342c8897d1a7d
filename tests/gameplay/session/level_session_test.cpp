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
