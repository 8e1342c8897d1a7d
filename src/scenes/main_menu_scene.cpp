// The "MainMenu" scene: the menu controller and its six screens (main, mode, levels, garage,
// settings, missions; only the main one visible at first, or the mode one after a mission) and the
// music. The garage adds the showroom, whose camera is the scene's.
#include <fmt/format.h>

#include "engine/ui/audio.h"
#include "menus/menu_controller.h"
#include "menus/mission_selection.h"
#include "menus/mode_selection.h"
#include "menus/share_app_link.h"
#include "scenes/content.h"
#include "scenes/menu_screens.h"
#include "scenes/menu_widgets.h"
#include "scenes/scenes.h"
#include "storage/mode_progress.h"
#include "storage/pref_keys.h"

namespace curbside {

namespace {
using namespace menu;

std::function<void()> goTo(MenuController& m, int screen) {
  return call(m, [screen](MenuController& c) { c.SetScreens(screen); });
}

// The balance at the screen's top right, with its coin.
Text& coinCount(Engine& e, GameObject& screen) {
  Text& t = text(e, &screen, "Coins", rect(1, 0, -110, 45, 180, 40), "0", 28);
  t.look.icon = "coin";
  return t;
}

GameObject& buildMainScreen(Engine& e, GameObject& canvas, MenuController& m) {
  Panel& screen = panel(e, &canvas, "MainScreen", fill(), {0.10f, 0.12f, 0.16f, 1});
  GameObject& s = screen.gameObject();
  text(e, &s, "Title", rect(0.5f, 0.22f, 0, 0, 800, 100), "CURBSIDE", 84).look.portrait =
      rect(0.5f, 0.22f, 0, 0, 680, 100);
  m.TotalCash = coinCount(e, s);

  Button& play = button(e, &s, "PlayButton", rect(0.5f, 0.5f, 0, 0, 300, 84), "PLAY",
                        call(m, [](MenuController& c) {
                          c.SetScreens(kModeScreen);
                          c.showSplash();
                        }));
  play.look.icon = "play";
  play.gameObject().add<TweenAnimation>();
  button(e, &s, "GarageButton", rect(0.5f, 0.5f, -170, 110, 300, 70), "GARAGE",
         goTo(m, kGarageScreen));
  button(e, &s, "SettingsButton", rect(0.5f, 0.5f, 170, 110, 300, 70), "SETTINGS",
         call(m,
              [](MenuController& c) {
                c.SetScreens(kSettingsScreen);
                c.hidebanner();
                c.showRectangularad();
              }))
      .look.icon = "gear";
  // The bottom row; a portrait screen stacks the coins offer over the other three.
  Button& video = button(e, &s, "WatchVideoButton", rect(0, 1, 140, -60, 240, 64),
                         fmt::format("+{} coins", gameSettings().numbers.menuAdCoins),
                         call(m, [](MenuController& c) { c.WatchVideo_Call(); }));
  video.look.icon = "coin";
  video.look.portrait = rect(0.5f, 1, 0, -150, 300, 64);
  button(e, &s, "RateButton", rect(1, 1, -500, -60, 160, 64), "RATE US",
         call(m, [](MenuController& c) { c.RateUs(); }))
      .look.portrait = rect(0.5f, 1, -180, -60, 170, 64);
  button(e, &s, "MoreGamesButton", rect(1, 1, -330, -60, 160, 64), "MORE GAMES",
         call(m, [](MenuController& c) { c.MoreGame(); }))
      .look.portrait = rect(0.5f, 1, 0, -60, 170, 64);

  Button& share = button(e, &s, "ShareButton", rect(1, 1, -160, -60, 160, 64), "SHARE", nullptr);
  share.look.portrait = rect(0.5f, 1, 180, -60, 170, 64);
  auto& link = share.gameObject().add<ShareAppLink>();
  link.subject = gameSettings().shareSubject;
  link.body = gameSettings().shareBody;
  share.onClick.push_back(call(link, [](ShareAppLink& l) { l.shareText(); }));

  button(e, &s, "QuitButton", rect(0, 0, 90, 45, 140, 56), "QUIT",
         call(m, [](MenuController& c) { c.EixtGame(); }))
      .look.icon = "back";
  return s;
}

GameObject& buildModeScreen(Engine& e, GameObject& canvas, MenuController& m,
                            MissionSelection& missions) {
  Panel& screen = panel(e, &canvas, "ModeScreen", fill(), {0.10f, 0.12f, 0.16f, 1});
  GameObject& s = screen.gameObject();
  auto& selection = s.add<ModeSelection>();
  screenTitle(e, s, "SELECT MODE");
  backButton(e, s, goTo(m, kMainScreen));

  // Training leads to the forty driving levels (and from there to its parking missions);
  // career and time trial to their missions, once their stored keys open them. A row on a
  // landscape screen, a column on a portrait one.
  button(e, &s, "TrainingButton", rect(0.5f, 0.5f, -330, 0, 300, 200), "TRAINING",
         goTo(m, kLevelScreen))
      .look.portrait = rect(0.5f, 0.5f, 0, -250, 420, 200);
  auto locked = [&](const char* name, float dx, float dy, const char* label,
                    int mode) -> GameObject& {
    Button& b = button(e, &s, name, rect(0.5f, 0.5f, dx, 0, 300, 200), label,
                       call(missions, [mode](MissionSelection& ms) { ms.ShowMode(mode); }));
    b.look.portrait = rect(0.5f, 0.5f, 0, dy, 420, 200);
    b.onClick.push_back(goTo(m, kMissionScreen));
    b.interactable = false;
    // The lock stands beside the mode's name, at the button's left.
    Image& lock =
        image(e, &b.gameObject(), "Lock", rect(0, 0.5f, 28, 0, 34, 34), "lock", {0, 0, 0, 0.65f});
    // Goes with the lock when the mode opens; sits along the button's foot, so its place is
    // given from the lock's top left corner.
    text(e, &lock.gameObject(), "Hint", rect(0, 0, 139, 87, 280, 30), modes::howToOpen(mode), 20)
        .look.portrait = rect(0, 0, 199, 87, 400, 30);
    return b.gameObject();
  };
  GameObject& career = locked("CareerButton", 0, 0, "CAREER", modes::kCareer);
  GameObject& trial = locked("TimeTrialButton", 330, 250, "TIME TRIAL", modes::kTimeTrial);
  selection.ButtonCarrierMode = career;
  selection.lockCarrierMode = career.findChild("Lock");
  selection.ButtonTimeTrailMode = trial;
  selection.LockTimeTrai = trial.findChild("Lock");
  return s;
}

GameObject& buildSettingsScreen(Engine& e, GameObject& canvas, MenuController& m) {
  Panel& screen = panel(e, &canvas, "SettingsScreen", fill(), {0.10f, 0.12f, 0.16f, 1});
  GameObject& s = screen.gameObject();
  screenTitle(e, s, "SETTINGS");
  backButton(e, s, call(m, [](MenuController& c) {
               c.SetScreens(kMainScreen);
               c.hideRectanguarad();
               c.showbanner();
             }));

  text(e, &s, "MusicLabel", rect(0.5f, 0.3f, -330, 0, 200, 40), "Music", 28).look.portrait =
      rect(0.5f, 0.3f, -250, 0, 160, 40);
  m.volumeSlider = slider(e, &s, "MusicSlider", rect(0.5f, 0.3f, 80, 0, 520, 30),
                          [ref = Ref<MenuController>(m)](float) {
                            if (MenuController* c = ref.get()) c->AdjustVolume();
                          });
  m.volumeSlider->look.portrait = rect(0.5f, 0.3f, 90, 0, 420, 30);
  text(e, &s, "SfxLabel", rect(0.5f, 0.42f, -330, 0, 200, 40), "Effects", 28).look.portrait =
      rect(0.5f, 0.38f, -250, 0, 160, 40);
  m.sfxSlider = slider(e, &s, "SfxSlider", rect(0.5f, 0.42f, 80, 0, 520, 30),
                       [ref = Ref<MenuController>(m)](float) {
                         if (MenuController* c = ref.get()) c->Adjustsfx();
                       });
  m.sfxSlider->look.portrait = rect(0.5f, 0.38f, 90, 0, 420, 30);

  // The schemes stand right of the centre: the rectangle banner this screen shows takes the
  // bottom left corner.
  text(e, &s, "ControlsLabel", rect(0.5f, 0.56f, 110, 0, 400, 40), "Controls", 28).look.portrait =
      rect(0.5f, 0.5f, 0, 0, 400, 40);
  // A row of four, or two rows of two on a portrait screen.
  auto scheme = [&](const char* name, float dx, const char* picture, const char* label,
                    int index) -> Button& {
    Button& b = button(e, &s, name, rect(0.5f, 0.72f, dx + 110, 0, 180, 120), label,
                       call(m, [index](MenuController& c) { c.SetMobileController(index); }));
    b.look.portrait =
        rect(0.5f, 0.66f, index % 2 == 0 ? -100.0f : 100.0f, index < 2 ? -70.0f : 70.0f, 180, 120);
    Image& img = b.gameObject().add<Image>();
    img.picture = picture;
    img.rect = b.rect;
    return b;
  };
  Button& buttons = scheme("ButtonsControl", -300, "control_buttons", "BUTTONS", 0);
  Button& tilt = scheme("TiltControl", -100, "control_tilt", "TILT", 1);
  Button& wheel = scheme("SteeringControl", 100, "control_wheel", "WHEEL", 2);
  Button& stick = scheme("JoystickControl", 300, "control_joystick", "JOYSTICK", 3);
  // The kept schemes' pictures first, as the level's panel lists them.
  m.controllerbtns = {*buttons.gameObject().get<Image>(), *wheel.gameObject().get<Image>(),
                      *tilt.gameObject().get<Image>(), *stick.gameObject().get<Image>()};
  return s;
}
}  // namespace

void buildMainMenuScene(Engine& engine) {
  GameObject& music = engine.createObject("Music");
  auto& source = music.add<AudioSource>();
  source.clip = "music0";
  source.loop = true;
  source.playOnAwake = true;
  // The menus' own sounds, played by name: every button, and the garage's purchase.
  for (auto [name, clip] :
       {std::pair{"Button Click", "click"}, std::pair{"PurchaseSound", "purchase"},
        std::pair{"NotEnoughCoinsSound", "not_enough_coins"}})
    engine.createObject(name).add<AudioSource>().clip = clip;

  GameObject& host = engine.createObject("MenuController");
  auto& controller = host.add<MenuController>();
  controller.music = source;
  controller.storePageUrlPrefix = gameSettings().storePageUrlPrefix;
  controller.adCoins = gameSettings().numbers.menuAdCoins;
  controller.developerPageUrl = gameSettings().developerPageUrl;
  if (!gameSettings().applicationId.empty())
    engine.device().applicationId = gameSettings().applicationId;

  GameObject& canvas = engine.createObject("Canvas");
  canvas.add<Panel>().color = {0, 0, 0, 0};
  GameObject& main = buildMainScreen(engine, canvas, controller);
  // Before the screens that lead to it, which show it a mode.
  GameObject& missionScreen = buildMissionScreen(engine, canvas, controller);
  MissionSelection& missions = *missionScreen.get<MissionSelection>();
  GameObject& modeScreen = buildModeScreen(engine, canvas, controller, missions);
  GameObject& levelScreen = buildLevelScreen(engine, canvas, controller, missions);
  GameObject& garage = buildGarageScreen(engine, canvas, controller);
  GameObject& settings = buildSettingsScreen(engine, canvas, controller);
  controller.allScreens = {main, modeScreen, levelScreen, garage, settings, missionScreen};
  // Only the main screen shows at first; coming back from a mission, the mode screen.
  Prefs& prefs = engine.prefs();
  const int first = prefs.GetInt(keys::kMenuToModes) == 1 ? kModeScreen : kMainScreen;
  if (first != kMainScreen) prefs.SetInt(keys::kMenuToModes, 0);
  for (size_t i = 0; i < controller.allScreens.size(); ++i)
    controller.allScreens[i]->setActive(static_cast<int>(i) == first);
}

}  // namespace curbside
