/*
 * Covers three small pieces of the loading flow: the bar that fills itself, the button hidden on
 * the last level, and the scene that moves on to the menu. The bar tests build a hidden overlay,
 * then show it to start the filling and count frames.
 */
#include "menus/loading_animation.h"

#include "engine/ui/widgets.h"
#include "menu_fixture.h"
#include "menus/hidefinal.h"
#include "menus/load_menu.h"
#include "storage/pref_keys.h"

namespace curbside::testing {
namespace {

class LoadingAnimationTest : public MenuFixture {
 protected:
  // A hidden overlay with the filler on it and its bar as a child.
  void makeBar(float fill) {
    build([&] {
      overlay = &engine.createObject("Overlay");
      anim = &overlay->add<LoadingAnimation>();
      bar = &engine.createObject("Fill", overlay).add<Image>();
      bar->fillAmount = fill;
      label = &engine.createObject("Percent", overlay).add<Text>();
      anim->loadingBar = *bar;
      anim->loadingText = *label;
      overlay->setActive(false);
    });
  }
  GameObject* overlay = nullptr;
  LoadingAnimation* anim = nullptr;
  Image* bar = nullptr;
  Text* label = nullptr;
};

TEST_F(LoadingAnimationTest, FillsOneStepPerFrameOnceShownEvenFromAPausedGame) {
  makeBar(0);
  engine.setTimeScale(0);
  frames(10);
  EXPECT_FLOAT_EQ(bar->fillAmount, 0);

  overlay->setActive(true);
  // Checked before any frame has run: showing the overlay sets the time scale back at once.
  EXPECT_FLOAT_EQ(engine.timeScale(), 1);
  frames(100);
  // 100 steps of 0.001; the tolerance allows for one step more or less.
  EXPECT_NEAR(bar->fillAmount, 0.1f, 0.0015f);
}

TEST_F(LoadingAnimationTest, StaysFullOnceFull) {
  // Half a step below full, so the next step would overshoot to 1.0005 if it were not held at 1.
  makeBar(0.9995f);
  overlay->setActive(true);
  frames(5);
  EXPECT_FLOAT_EQ(bar->fillAmount, 1.0f);
}

TEST_F(LoadingAnimationTest, ShowingTheBarAgainDoesNotSpeedItUp) {
  makeBar(0);
  overlay->setActive(true);
  frames(10);
  overlay->setActive(false);
  overlay->setActive(true);
  frames(10);
  // Ten steps before hiding and ten after give 0.020. If the first run of steps had survived
  // beside a new one, the last ten frames would count double and give 0.030.
  EXPECT_NEAR(bar->fillAmount, 0.020f, 0.0015f);
}

TEST_F(LoadingAnimationTest, PercentCountsToOneHundredAndStops) {
  makeBar(0);
  anim->ShowText();
  EXPECT_EQ(label->text, "1%");
  // 151 calls in all, far beyond the 100 at which the count has to stop.
  for (int i = 0; i < 150; ++i) anim->ShowText();
  EXPECT_EQ(label->text, "100%");
}

// The object carrying hidefinal (the next-level button) is gone on the last level only.
TEST_F(MenuFixture, HidefinalHidesItsObjectOnlyOnTheLastLevel) {
  // Levels are stored from 0, so 39 is the fortieth and last.
  for (auto [level, visible] : {std::pair{39, false}, {38, true}, {0, true}}) {
    prefs().SetInt(keys::kCurrentLevel, level);
    GameObject* button = nullptr;
    build([&] {
      button = &engine.createObject("NextLevel");
      button->add<hidefinal>();
    });
    frames(1);
    EXPECT_EQ(button->activeSelf(), visible) << "level " << level;
    engine.destroy(*button);
    frames(1);
  }
}

TEST_F(MenuFixture, LoadMenuHopsToTheMenuAfterThreeSeconds) {
  engine.setSceneList({{"Hop", [](Engine& e) { e.createObject("Hop").add<LoadMenu>(); }},
                       {"MainMenu", [](Engine&) {}}});
  engine.loadSceneNow("Hop");
  // The two waits stop just short of the three seconds and just after them, at 2.9 s and 3.1 s.
  seconds(2.9);
  EXPECT_EQ(engine.activeSceneName(), "Hop");
  seconds(0.2);
  EXPECT_EQ(engine.activeSceneName(), "MainMenu");
}

}  // namespace
}  // namespace curbside::testing
