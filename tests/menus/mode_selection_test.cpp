/*
 * Checks that the two game modes unlock from their stored keys. The buttons start locked, and each
 * show() hides and shows the screen so that the component reads the store again. No frames are
 * run, so the unlocking has to happen as the screen is shown.
 */
#include "menus/mode_selection.h"

#include "engine/ui/widgets.h"
#include "menu_fixture.h"
#include "storage/pref_keys.h"

namespace curbside::testing {
namespace {

class ModeSelectionTest : public MenuFixture {
 protected:
  void makeScreen() {
    build([&] {
      screen = &engine.createObject("ModeScreen");
      modes = &screen->add<ModeSelection>();
      auto lockedButton = [&](const char* name, Ref<GameObject>& button, Ref<GameObject>& lock) {
        GameObject& b = engine.createObject(name, screen);
        // Closed to begin with and with its lock visible, so an open mode can be credited to the
        // component.
        b.add<Button>().interactable = false;
        button = b;
        lock = engine.createObject("Lock", &b);
      };
      lockedButton("Career", modes->ButtonCarrierMode, modes->lockCarrierMode);
      lockedButton("TimeTrial", modes->ButtonTimeTrailMode, modes->LockTimeTrai);
      screen->setActive(false);
    });
  }
  void show() {
    // Hiding first makes the next line a real change even when the screen is already up, which is
    // what triggers another read.
    screen->setActive(false);
    screen->setActive(true);
  }
  // Both signs must agree: a button that works under a visible lock does not count as open.
  bool careerOpen() {
    return modes->ButtonCarrierMode->get<Button>()->interactable &&
           !modes->lockCarrierMode->activeSelf();
  }
  bool trialOpen() {
    return modes->ButtonTimeTrailMode->get<Button>()->interactable &&
           !modes->LockTimeTrai->activeSelf();
  }
  GameObject* screen = nullptr;
  ModeSelection* modes = nullptr;
};

TEST_F(ModeSelectionTest, ModesOpenWhenTheirKeysAreSetAndAreReadEachTimeTheScreenShows) {
  makeScreen();
  show();
  EXPECT_FALSE(careerOpen());
  EXPECT_FALSE(trialOpen());

  prefs().SetInt(keys::kTimeTraimMode, 1);
  show();
  EXPECT_FALSE(careerOpen());
  EXPECT_TRUE(trialOpen());

  prefs().SetInt(keys::kCarriermMode, 1);
  prefs().SetInt(keys::kTimeTraimMode, 0);  // only ever opens: the trial stays open
  show();
  EXPECT_TRUE(careerOpen());
  EXPECT_TRUE(trialOpen());
}

}  // namespace
}  // namespace curbside::testing
