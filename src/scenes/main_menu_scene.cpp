// The "MainMenu" scene: the menu controller and its five screens (main, mode, levels, garage,
// settings; only the main one visible at first) and the music. The garage adds the showroom,
// whose camera is the scene's.
#include <fmt/format.h>

#include "engine/ui/audio.h"
#include "menus/menu_controller.h"
#include "menus/mode_selection.h"
#include "menus/share_app_link.h"
#include "scenes/content.h"
#include "scenes/menu_screens.h"
#include "scenes/menu_widgets.h"
#include "scenes/scenes.h"

namespace curbside {

namespace {
using namespace menu;

std::function<void()> goTo(MenuController& m, int screen) {
  return call(m, [screen](MenuController& c) { c.SetScreens(screen); });
}

GameObject& buildMainScreen(Engine& e, GameObject& canvas, MenuController& m) {
  Panel& screen = panel(e, &canvas, "MainScreen", fill(), {0.10f, 0.12f, 0.16f, 1});
  GameObject& s = screen.gameObject();
  text(e, &s, "Title", rect(0.5f, 0.22f, 0, 0, 800, 100), "CURBSIDE", 84);
  m.TotalCash = text(e, &s, "Coins", rect(1, 0, -110, 45, 180, 40), "0", 28);

  Button& play = button(e, &s, "PlayButton", rect(0.5f, 0.5f, 0, 0, 300, 84), "PLAY",
                        call(m, [](MenuController& c) {
                          c.SetScreens(kModeScreen);
                          c.showSplash();
                        }));
  play.gameObject().add<TweenAnimation>();
  button(e, &s, "GarageButton", rect(0.5f, 0.5f, -170, 110, 300, 70), "GARAGE",
         goTo(m, kGarageScreen));
  button(e, &s, "SettingsButton", rect(0.5f, 0.5f, 170, 110, 300, 70), "SETTINGS",
         call(m, [](MenuController& c) {
           c.SetScreens(kSettingsScreen);
           c.hidebanner();
           c.showRectangularad();
         }));
  button(e, &s, "WatchVideoButton", rect(0, 1, 140, -60, 240, 64),
         fmt::format("+{} coins", gameSettings().numbers.menuAdCoins),
         call(m, [](MenuController& c) { c.WatchVideo_Call(); }));
  button(e, &s, "RateButton", rect(1, 1, -500, -60, 160, 64), "RATE US",
         call(m, [](MenuController& c) { c.RateUs(); }));
  button(e, &s, "MoreGamesButton", rect(1, 1, -330, -60, 160, 64), "MORE GAMES",
         call(m, [](MenuController& c) { c.MoreGame(); }));

  Button& share = button(e, &s, "ShareButton", rect(1, 1, -160, -60, 160, 64), "SHARE", nullptr);
  auto& link = share.gameObject().add<ShareAppLink>();
  link.subject = gameSettings().shareSubject;
  link.body = gameSettings().shareBody;
  share.onClick.push_back(call(link, [](ShareAppLink& l) { l.shareText(); }));

  button(e, &s, "QuitButton", rect(0, 0, 90, 45, 140, 56), "QUIT",
         call(m, [](MenuController& c) { c.EixtGame(); }));
  return s;
}

GameObject& buildModeScreen(Engine& e, GameObject& canvas, MenuController& m) {
  Panel& screen = panel(e, &canvas, "ModeScreen", fill(), {0.10f, 0.12f, 0.16f, 1});
  GameObject& s = screen.gameObject();
  auto& modes = s.add<ModeSelection>();
  text(e, &s, "Title", rect(0.5f, 0, 0, 45, 600, 60), "SELECT MODE", 40);
  button(e, &s, "BackButton", rect(0, 0, 90, 45, 140, 56), "Back", goTo(m, kMainScreen));

  // Every mode plays the same level grid; the locked ones open through their stored keys.
  button(e, &s, "TrainingButton", rect(0.5f, 0.5f, -330, 0, 300, 200), "TRAINING",
         goTo(m, kLevelScreen));
  auto locked = [&](const char* name, float dx, const char* label) -> GameObject& {
    Button& b =
        button(e, &s, name, rect(0.5f, 0.5f, dx, 0, 300, 200), label, goTo(m, kLevelScreen));
    b.interactable = false;
    image(e, &b.gameObject(), "Lock", fill(), "lock", {0, 0, 0, 0.65f});
    return b.gameObject();
  };
  GameObject& career = locked("CareerButton", 0, "CAREER");
  GameObject& trial = locked("TimeTrialButton", 330, "TIME TRIAL");
  modes.ButtonCarrierMode = career;
  modes.lockCarrierMode = career.findChild("Lock");
  modes.ButtonTimeTrailMode = trial;
  modes.LockTimeTrai = trial.findChild("Lock");
  return s;
}

GameObject& buildSettingsScreen(Engine& e, GameObject& canvas, MenuController& m) {
  Panel& screen = panel(e, &canvas, "SettingsScreen", fill(), {0.10f, 0.12f, 0.16f, 1});
  GameObject& s = screen.gameObject();
  text(e, &s, "Title", rect(0.5f, 0, 0, 45, 600, 60), "SETTINGS", 40);
  button(e, &s, "BackButton", rect(0, 0, 90, 45, 140, 56), "Back", call(m, [](MenuController& c) {
           c.SetScreens(kMainScreen);
           c.hideRectanguarad();
           c.showbanner();
         }));

  text(e, &s, "MusicLabel", rect(0.5f, 0.3f, -330, 0, 200, 40), "Music", 28);
  m.volumeSlider = slider(e, &s, "MusicSlider", rect(0.5f, 0.3f, 80, 0, 520, 30),
                          [ref = Ref<MenuController>(m)](float) {
                            if (MenuController* c = ref.get()) c->AdjustVolume();
                          });
  text(e, &s, "SfxLabel", rect(0.5f, 0.42f, -330, 0, 200, 40), "Effects", 28);
  m.sfxSlider = slider(e, &s, "SfxSlider", rect(0.5f, 0.42f, 80, 0, 520, 30),
                       [ref = Ref<MenuController>(m)](float) {
                         if (MenuController* c = ref.get()) c->Adjustsfx();
                       });

  text(e, &s, "ControlsLabel", rect(0.5f, 0.56f, 0, 0, 400, 40), "Controls", 28);
  auto scheme = [&](const char* name, float dx, const char* picture, const char* label,
                    int index) -> Button& {
    Button& b = button(e, &s, name, rect(0.5f, 0.72f, dx, 0, 180, 120), label,
                       call(m, [index](MenuController& c) { c.SetMobileController(index); }));
    Image& img = b.gameObject().add<Image>();
    img.picture = picture;
    img.rect = b.rect;
    return b;
  };
  Button& buttons = scheme("ButtonsControl", -300, "control_buttons", "BUTTONS", 0);
  scheme("TiltControl", -100, "control_tilt", "TILT", 1);
  Button& wheel = scheme("SteeringControl", 100, "control_wheel", "WHEEL", 2);
  scheme("JoystickControl", 300, "control_joystick", "JOYSTICK", 3);
  m.controllerbtns = {*buttons.gameObject().get<Image>(), *wheel.gameObject().get<Image>()};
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
  controller.allScreens = {
      buildMainScreen(engine, canvas, controller),
      buildModeScreen(engine, canvas, controller),
      buildLevelScreen(engine, canvas, controller),
      buildGarageScreen(engine, canvas, controller),
      buildSettingsScreen(engine, canvas, controller),
  };
  // Only the main screen shows at first.
  for (size_t i = 1; i < controller.allScreens.size(); ++i)
    controller.allScreens[i]->setActive(false);
}

}  // namespace curbside
