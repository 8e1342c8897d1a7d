/*
 * Builds the level screen by hand and follows it from drawing the grid, through choosing a level,
 * to loading the game scene. Unlock and completion values must be stored before show(), because
 * the grid is drawn the first time the screen appears and not again. SetCurrentLevel records the
 * choice and selectlevel starts the load. The loading overlay's bar is shared state:
 * LoadingAnimation fills it, and LevelSelection watches it to decide when the loaded scene may
 * come in.
 */
#include "menus/level_selection.h"

#include "engine/ui/widgets.h"
#include "menu_fixture.h"
#include "menus/loading_animation.h"
#include "storage/pref_keys.h"

namespace curbside::testing {
namespace {

class LevelSelectionTest : public MenuFixture {
 protected:
  // The level screen, hidden until shown: 40 level buttons (children: unused, mark, label),
  // their locks and highlights, the play button and the loading overlay with its filler.
  void makeScreen() {
    build([&] {
      screen = &engine.createObject("LevelScreen");
      levels = &screen->add<LevelSelection>();
      for (int i = 0; i < 40; ++i) {
        GameObject& level = engine.createObject("Level" + std::to_string(i + 1), screen);
        level.add<Button>();
        level.add<ShineEffect>();
        level.add<TweenAnimation>();
        // The order of these children matters: marked() reads the completion mark as child 1 and
        // the tests read the label as child 2.
        engine.createObject("Frame", &level);
        engine.createObject("Done", &level).setActive(false);
        engine.createObject("Label", &level).add<Text>();
        GameObject& lock = engine.createObject("Lock", &level);
        GameObject& glow = engine.createObject("Glow", &level);
        glow.setActive(false);
        levels->Levels.push_back(level);
        levels->tLevels_lock.push_back(lock);
        levels->glow.push_back(glow);
      }
      GameObject& play = engine.createObject("PlayButton", screen);
      play.setActive(false);
      levels->seletbutton = play;
      GameObject& overlay = engine.createObject("LoadingOverlay", screen);
      Image& fill = engine.createObject("Fill", &overlay).add<Image>();
      fill.fillAmount = 0;
      overlay.add<LoadingAnimation>().loadingBar = fill;
      overlay.setActive(false);
      levels->loadingBar = overlay;
      // The same Image the overlay's animation fills, so setting its fill in a test steers both
      // components.
      levels->loadingImg = fill;
      screen->setActive(false);
    });
  }
  void show() {
    screen->setActive(true);
    frames(1);
  }
  GameObject& level(int i) { return *levels->Levels[i]; }
  bool open(int i) { return level(i).get<Button>()->interactable; }
  bool locked(int i) { return levels->tLevels_lock[i]->activeSelf(); }
  bool marked(int i) { return level(i).child(1)->activeSelf(); }
  // A closed level loses its TweenAnimation component altogether, so presence is the test here.
  // The shine stays on the object and is switched off instead, which is why shining() may
  // dereference it.
  bool animated(int i) { return level(i).get<TweenAnimation>() != nullptr; }
  bool shining(int i) { return level(i).get<ShineEffect>()->enabled(); }

  GameObject* screen = nullptr;
  LevelSelection* levels = nullptr;
};

TEST_F(LevelSelectionTest, GridFollowsTheUnlockedLevel) {
  struct Case {
    int unlockLevel;  // -1: no stored value
    int openLevels;
  };
  // A stored n opens n + 1 levels, up to the 40 there are: 5 opens indexes 0 to 5, while 39 and 40
  // both open the whole grid. The case without a stored value has to come first, as the cases
  // share one store and nothing removes the key.
  for (Case c : {Case{-1, 1}, Case{5, 6}, Case{39, 40}, Case{40, 40}}) {
    SCOPED_TRACE("UnlockLevel " + std::to_string(c.unlockLevel));
    if (c.unlockLevel >= 0) prefs().SetInt(keys::kUnlockLevel, c.unlockLevel);
    makeScreen();
    show();
    for (int i = 0; i < 40; ++i) {
      bool wantOpen = i < c.openLevels;
      EXPECT_EQ(open(i), wantOpen) << "level index " << i;
      EXPECT_EQ(locked(i), !wantOpen) << "level index " << i;
      EXPECT_EQ(shining(i), wantOpen) << "level index " << i;
      EXPECT_EQ(animated(i), wantOpen) << "level index " << i;
      EXPECT_FALSE(marked(i));
    }
    EXPECT_EQ(level(0).child(2)->get<Text>()->text, "LEVEL 1");
    EXPECT_EQ(level(39).child(2)->get<Text>()->text, "LEVEL 40");
    // Takes this case's screen away, and runs a frame, before the next case builds its own.
    engine.destroy(*screen);
    frames(1);
  }
}

TEST_F(LevelSelectionTest, CompletionMarksOnlyOnOpenLevels) {
  prefs().SetInt(keys::kUnlockLevel, 3);
  // Completion keys count from 0 like the grid, so this is the level labelled "LEVEL 1".
  prefs().SetInt(keys::completedLevelKey(0), 1);
  prefs().SetInt(keys::completedLevelKey(2), 1);
  prefs().SetInt(keys::completedLevelKey(7), 1);  // completed, yet locked
  makeScreen();
  show();
  EXPECT_TRUE(marked(0));
  EXPECT_FALSE(marked(1));
  EXPECT_TRUE(marked(2));
  EXPECT_FALSE(marked(7));
  EXPECT_TRUE(locked(7));
  EXPECT_EQ(logCount("456"), 1);
  // The log gives a tally of the grid: a stored 3 opens 4 levels and leaves 36 closed, 40 in all.
  EXPECT_EQ(logCount("234"), 4);
  EXPECT_EQ(logCount("123"), 36);
}

TEST_F(LevelSelectionTest, GridIsDrawnOnceWhateverHappensLater) {
  makeScreen();
  show();
  screen->setActive(false);
  // If the grid were redrawn, 10 would open indexes 0 to 10, index 1 among them.
  prefs().SetInt(keys::kUnlockLevel, 10);
  show();
  EXPECT_FALSE(open(1)) << "the grid is drawn the first time the screen shows";
}

TEST_F(LevelSelectionTest, TappingTwoLevelsKeepsTheLastOne) {
  prefs().SetInt(keys::kUnlockLevel, 10);
  makeScreen();
  show();
  EXPECT_FALSE(levels->seletbutton->activeSelf());
  levels->SetCurrentLevel(2);
  levels->SetCurrentLevel(6);
  EXPECT_EQ(prefs().GetInt(keys::kCurrentLevel), 6);
  // Choosing level 6 must also put out the highlight that level 2 got just before.
  for (int i = 0; i < 40; ++i) EXPECT_EQ(levels->glow[i]->activeSelf(), i == 6) << i;
  EXPECT_TRUE(levels->seletbutton->activeSelf());

  // Leaving and coming back keeps the choice.
  screen->setActive(false);
  show();
  EXPECT_TRUE(levels->glow[6]->activeSelf());
  EXPECT_TRUE(levels->seletbutton->activeSelf());
}

TEST_F(LevelSelectionTest, ALevelWithoutAHighlightIsStillRecorded) {
  makeScreen();
  show();
  // One past the last highlight, whose index is 39. The value is stored and the play button shown
  // all the same, with no highlight lit.
  levels->SetCurrentLevel(40);
  EXPECT_EQ(prefs().GetInt(keys::kCurrentLevel), 40);
  for (int i = 0; i < 40; ++i) EXPECT_FALSE(levels->glow[i]->activeSelf());
  EXPECT_TRUE(levels->seletbutton->activeSelf());
}

// The scene list has no "GamePlay", so the immediate switch cannot happen and the held load
// shows what the routine does on its own.
TEST_F(LevelSelectionTest, LoadIsLetInOnlyOnceTheBarIsFull) {
  engine.setSceneList({{"MainMenu", [this](Engine&) { makeScreen(); }}});
  engine.loadSceneNow("MainMenu");
  show();
  levels->SetCurrentLevel(0);
  levels->selectlevel();
  EXPECT_TRUE(levels->loadingBar->activeSelf());
  frames(1);
  EXPECT_EQ(logCount("Pro :0"), 1);
  const AsyncLoad* load = levels->gameLoad();
  ASSERT_NE(load, nullptr);

  // Half a second is enough for the load to reach 0.9, where it waits for permission to activate.
  frames(30);
  EXPECT_GE(load->progress(), 0.9f);
  EXPECT_FALSE(load->allowSceneActivation);
  levels->loadingImg->fillAmount = 0.999f;  // at the mark is not past it
  // Stops the animation from filling the bar further; its next steps would carry it past the mark
  // and hide what is tested here.
  engine.cancelInvokes(*levels->loadingBar->get<LoadingAnimation>(), {});
  frames(5);
  EXPECT_FALSE(load->allowSceneActivation);
  // Just above 0.999 and still short of 1: a single frame must be enough to let the scene in.
  levels->loadingImg->fillAmount = 0.9995f;
  frames(1);
  EXPECT_TRUE(load->allowSceneActivation);
}

TEST_F(LevelSelectionTest, PlayButtonEndsInOneGamePlayScene) {
  int gameplayBuilds = 0;
  engine.setSceneList(
      {{"MainMenu", [this](Engine&) { makeScreen(); }}, {"GamePlay", [&](Engine& e) {
                                                           ++gameplayBuilds;
                                                           e.createObject("Level");
                                                         }}});
  engine.loadSceneNow("MainMenu");
  show();
  levels->SetCurrentLevel(0);
  levels->selectlevel();
  // Long enough for the bar to fill: at about 0.001 a frame it takes some 1000 frames, or 17 s. A
  // held load let in at that point would build the scene a second time and show in the count.
  seconds(25);
  EXPECT_EQ(engine.activeSceneName(), "GamePlay");
  EXPECT_EQ(gameplayBuilds, 1);
}

}  // namespace
}  // namespace curbside::testing
