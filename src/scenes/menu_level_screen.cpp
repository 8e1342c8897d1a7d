// The level screen: a grid of 40 level buttons (8 × 5, or 4 × 10 on a portrait screen), the
// play button and the overlay that fills its bar while the gameplay scene loads.
#include <fmt/format.h>

#include "menus/level_selection.h"
#include "menus/loading_animation.h"
#include "menus/menu_controller.h"
#include "menus/mission_selection.h"
#include "scenes/loading_percent.h"
#include "scenes/menu_screens.h"
#include "scenes/menu_widgets.h"
#include "storage/mode_progress.h"

namespace curbside::menu {

namespace {
constexpr int kLevels = 40;
constexpr int kColumns = 8;
constexpr int kPortraitColumns = 4;
constexpr float kLoadingBarStart = 0.95f;  // of the loading bar's fill
}  // namespace

LoadingOverlay buildLoadingOverlay(Engine& e, GameObject& parent) {
  Panel& overlay = panel(e, &parent, "LoadingOverlay", fill(), {0.05f, 0.06f, 0.08f, 1});
  GameObject& o = overlay.gameObject();
  text(e, &o, "LoadingText", rect(0.5f, 0.5f, 0, -50, 400, 40), "Loading...", 30);
  image(e, &o, "Bar", rect(0.5f, 0.5f, 0, 10, 700, 26), "bar_back", {0.2f, 0.2f, 0.25f, 1});
  Image& fillImage =
      image(e, &o, "Fill", rect(0.5f, 0.5f, 0, 10, 700, 26), "bar_fill", {0.3f, 0.8f, 0.4f, 1});
  fillImage.fillMethod = FillMethod::Horizontal;
  // Nearly full from the start: the scene is built in a frame, so the bar only shows the
  // tap was taken, and the level opens about a second later.
  fillImage.fillAmount = kLoadingBarStart;
  auto& anim = o.add<LoadingAnimation>();
  anim.loadingBar = fillImage;
  // Counts with the bar, in whole hundredths.
  anim.loadingText = text(e, &o, "Percent", rect(0.5f, 0.5f, 0, 50, 200, 30), "", 24);
  auto& percent = o.add<PercentFollowsBar>();
  percent.filler = anim;
  percent.bar = fillImage;
  o.setActive(false);
  return {o, fillImage};
}

GameObject& buildLevelScreen(Engine& e, GameObject& canvas, MenuController& controller,
                             MissionSelection& missions) {
  Panel& screen = panel(e, &canvas, "LevelScreen", fill(), {0.10f, 0.12f, 0.16f, 1});
  GameObject& s = screen.gameObject();
  auto& levels = s.add<LevelSelection>();

  screenTitle(e, s, "SELECT LEVEL");
  backButton(e, s, call(controller, [](MenuController& m) { m.SetScreens(kModeScreen); }));
  Text& coins = text(e, &s, "Coins", rect(1, 0, -110, 45, 180, 40), "0", 28);
  coins.look.icon = "coin";
  controller.Totalcash_store = coins;

  GameObject& grid = e.createObject("Grid", &s);
  grid.add<Panel>().color = {0, 0, 0, 0};
  for (int i = 0; i < kLevels; ++i) {
    int col = i % kColumns, row = i / kColumns;
    ScreenRect cell = rect(0.5f, 0.5f, (col - 3.5f) * 145, (row - 2) * 100 - 10, 130, 88);
    Button& b = button(e, &grid, fmt::format("Level{}", i + 1), cell, "",
                       call(levels, [i](LevelSelection& l) { l.SetCurrentLevel(i); }));
    const int pc = i % kPortraitColumns, pr = i / kPortraitColumns;
    b.look.portrait = rect(0.5f, 0.5f, (pc - 1.5f) * 160, (pr - 4.5f) * 96 + 30, 130, 88);
    GameObject& level = b.gameObject();
    level.add<ShineEffect>();
    level.add<TweenAnimation>();
    // Children in a fixed order: 0 frame, 1 completion mark, 2 label, then lock and glow.
    image(e, &level, "Frame", fill(), "level_frame", {0.2f, 0.45f, 0.8f, 1});
    image(e, &level, "Done", rect(1, 0, -18, 18, 28, 28), "tick", {0.3f, 0.9f, 0.4f, 1})
        .gameObject()
        .setActive(false);
    text(e, &level, "Label", rect(0.5f, 0.5f, 0, -4, 120, 24), fmt::format("LEVEL {}", i + 1), 20);
    // Beside the label, in the corner the done mark takes once the level is finished.
    Image& lock = image(e, &level, "Lock", rect(1, 0, -16, 16, 22, 22), "lock", {0, 0, 0, 0.65f});
    Image& glow =
        image(e, &level, "Glow", rect(0.5f, 0.5f, 0, 0, 142, 100), "glow", {1, 0.85f, 0.2f, 0.5f});
    glow.gameObject().setActive(false);
    // The level's record: its best time and a row of stars, filled in by LevelSelection.
    text(e, &level, "BestTime", rect(0.5f, 0.5f, 0, 16, 120, 14), "", 14);
    GameObject& stars = e.createObject("Stars", &level);
    for (int k = 0; k < 3; ++k)
      image(e, &stars, fmt::format("Star{}", k + 1), rect(0.5f, 1, (k - 1) * 20.0f, -12, 16, 16),
            "star", {1, 1, 1, 0.2f});
    levels.Levels.push_back(level);
    levels.tLevels_lock.push_back(lock.gameObject());
    levels.glow.push_back(glow.gameObject());
  }

  // Training's parking missions sit beside its forty driving levels.
  Button& parking =
      button(e, &s, "ParkingButton", rect(0, 1, 170, -50, 300, 70), "PARKING MISSIONS",
             call(missions, [](MissionSelection& m) { m.ShowMode(modes::kTraining); }));
  parking.onClick.push_back(
      call(controller, [](MenuController& m) { m.SetScreens(kMissionScreen); }));
  parking.look.portrait = rect(0.5f, 1, -170, -50, 300, 70);
  Button& play = button(e, &s, "PlayButton", rect(0.5f, 1, 0, -50, 260, 70), "PLAY",
                        call(levels, [](LevelSelection& l) { l.selectlevel(); }));
  play.look.icon = "play";
  play.look.portrait = rect(0.5f, 1, 170, -50, 260, 70);
  play.gameObject().add<TweenAnimation>();
  play.gameObject().setActive(false);
  levels.seletbutton = play.gameObject();

  // Drawn last so it covers the grid while the level loads.
  LoadingOverlay loading = buildLoadingOverlay(e, s);
  levels.loadingBar = loading.overlay;
  levels.loadingImg = loading.fill;
  return s;
}

}  // namespace curbside::menu
