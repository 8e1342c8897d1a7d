// The mission screen: one play mode's parking missions in a row of buttons, the play button
// and the loading overlay that fills while the mission scene loads.
#include <fmt/format.h>

#include "menus/menu_controller.h"
#include "menus/mission_selection.h"
#include "scenes/menu_screens.h"
#include "scenes/menu_widgets.h"
#include "scenes/parking_layouts.h"

namespace curbside::menu {

GameObject& buildMissionScreen(Engine& e, GameObject& canvas, MenuController& controller) {
  Panel& screen = panel(e, &canvas, "MissionScreen", fill(), {0.10f, 0.12f, 0.16f, 1});
  GameObject& s = screen.gameObject();
  auto& missions = s.add<MissionSelection>();
  missions.missionCounts.assign(std::begin(parking::kMissionCounts),
                                std::end(parking::kMissionCounts));
  missions.title = screenTitle(e, s, "");
  backButton(e, s, call(controller, [](MenuController& m) { m.SetScreens(kModeScreen); }));

  int slots = 0;
  for (int n : parking::kMissionCounts) slots = std::max(slots, n);
  for (int i = 0; i < slots; ++i) {
    ScreenRect cell = rect(0.5f, 0.5f, (i - (slots - 1) / 2.0f) * 200, 0, 180, 120);
    Button& b = button(e, &s, fmt::format("Mission{}", i + 1), cell, "",
                       call(missions, [i](MissionSelection& m) { m.SetCurrentMission(i); }));
    // A column on a portrait screen.
    b.look.portrait = rect(0.5f, 0.5f, 0, (i - (slots - 1) / 2.0f) * 150, 300, 120);
    GameObject& slot = b.gameObject();
    // Children in a fixed order: 0 frame, 1 done mark, 2 label, 3 lock, 4 glow, 5 best time.
    image(e, &slot, "Frame", fill(), "level_frame", {0.8f, 0.5f, 0.2f, 1});
    image(e, &slot, "Done", rect(1, 0, -18, 18, 28, 28), "tick", {0.3f, 0.9f, 0.4f, 1})
        .gameObject()
        .setActive(false);
    text(e, &slot, "Label", rect(0.5f, 0.5f, 0, -12, 170, 30), fmt::format("MISSION {}", i + 1),
         22);
    image(e, &slot, "Lock", rect(1, 0, -18, 18, 24, 24), "lock", {0, 0, 0, 0.65f});
    image(e, &slot, "Glow", rect(0.5f, 0.5f, 0, 0, 192, 132), "glow", {1, 0.85f, 0.2f, 0.5f})
        .gameObject()
        .setActive(false);
    text(e, &slot, "Best", rect(0.5f, 0.5f, 0, 24, 170, 26), "", 18).gameObject().setActive(false);
    missions.Missions.push_back(slot);
  }

  Button& play = button(e, &s, "PlayButton", rect(0.5f, 1, 0, -50, 260, 70), "PLAY",
                        call(missions, [](MissionSelection& m) { m.PlayMission(); }));
  play.look.icon = "play";
  play.gameObject().setActive(false);
  missions.playButton = play.gameObject();

  LoadingOverlay loading = buildLoadingOverlay(e, s);
  missions.loadingBar = loading.overlay;
  missions.loadingImg = loading.fill;
  return s;
}

}  // namespace curbside::menu
