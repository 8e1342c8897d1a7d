// The in-level panels of "GamePlay", centred on the screen and hidden at the start. Each
// dims the level behind it; the end panels also put the driving controls away.
#include <fmt/format.h>

#include <iterator>

#include "gameplay/hud/count_up.h"
#include "gameplay/hud/fill_over_time.h"
#include "gameplay/hud/hide_object.h"
#include "gameplay/hud/out_of_time.h"
#include "gameplay/hud/price_tag.h"
#include "gameplay/hud/refill_tank.h"
#include "gameplay/hud/respawn.h"
#include "menus/hidefinal.h"
#include "scenes/gameplay_scene_parts.h"
#include "scenes/menu_widgets.h"
#include "scenes/scene_colors.h"

namespace curbside::gameplay {

using menu::rect;

namespace {

using namespace scene_colors;

constexpr float kRingSeconds = 5;  // the out-of-time offer stays up this long

// Makes a titled panel and hides it; the caller goes on adding children to the hidden object. With
// a balance the title is narrowed and moved left: at w = 640 it is 380 wide and centred at 270, so
// it ends at 460, while the balance starts at 500. A narrower panel shrinks the title by the same
// amount and keeps that gap of 40.
GameObject& panel(Engine& e, GameObject& canvas, const char* name, const char* title, float w = 640,
                  float h = 440, bool withBalance = false) {
  Panel& backdrop = menu::panel(e, &canvas, name, rect(0.5f, 0.5f, 0, 0, w, h), kBackdrop);
  backdrop.look.dimsBehind = true;
  GameObject& p = backdrop.gameObject();
  // A panel with the balance at its top right keeps its title clear of it.
  menu::text(e, &p, "Title",
             withBalance ? rect(0.5f, 0, -50, 45, w - 260, 60) : rect(0.5f, 0, 0, 45, 0, 60), title,
             44);
  p.setActive(false);
  return p;
}

// Placed from the bottom centre of the panel, so a negative y moves the button up: at y = -60 a
// button 64 high covers 28 to 92 above the edge. A second row at -140 therefore leaves a gap of
// 16.
Button& button(Engine& e, GameObject& parent, const char* name, float x, float y, std::string label,
               std::function<void()> onClick, float w = 180, const char* icon = "") {
  Button& b = menu::button(e, &parent, name, rect(0.5f, 1, x, y, w, 64), std::move(label),
                           std::move(onClick));
  b.look.icon = icon;
  return b;
}

// The balance at a panel's top right, with its coin.
Text& balance(Engine& e, GameObject& parent) {
  Text& t = menu::text(e, &parent, "Coins", rect(1, 0, -80, 45, 120, 40), "0", 26);
  t.look.icon = "coin";
  return t;
}

// The driving is over while it is up.
void endsDriving(GameObject& panel) { panel.get<Panel>()->look.endsDriving = true; }

// Placed from the top centre, so y grows downwards. A line is 40 high, which is why the fail
// panel's rows at 140, 180 and 220 just touch.
Text& line(Engine& e, GameObject& parent, const char* name, float y, std::string s) {
  return menu::text(e, &parent, name, rect(0.5f, 0, 0, y, 520, 40), std::move(s), 30);
}

// Hidden until something activates it, then cleared by its HideObject after 2 seconds. The caller
// keeps the reference, since each offer has a message of its own.
Text& notEnoughCoins(Engine& e, GameObject& parent, float y) {
  Text& t = menu::text(e, &parent, "NotEnoughCoins", rect(0.5f, 0, 0, y, 520, 36),
                       "NOT ENOUGH COINS", 28);
  t.color = {1, 0.35f, 0.25f, 1};
  t.gameObject().add<HideObject>().time = 2;
  t.gameObject().setActive(false);
  return t;
}

// The coin icon at the left of a priced button, dimmed while the balance is short of it.
void priceTag(Engine& e, Button& b, int price) {
  // The price stored here is separate from the one in the button's label, which the caller
  // formats. Both must come from the same GameNumbers field, or the icon would dim at another
  // balance than the label suggests.
  GameObject& o = b.gameObject();
  PriceTag& tag = o.add<PriceTag>();
  tag.price = price;
  tag.coinIcon = menu::image(e, &o, "CoinIcon", rect(0, 0.5f, 26, 0, 30, 30), "coin");
}

Image& ring(Engine& e, GameObject& parent) {
  Image& r = menu::image(e, &parent, "Ring", rect(0.5f, 0.5f, 0, -10, 160, 160), "ring",
                         {1, 0.8f, 0.2f, 1});
  r.fillMethod = FillMethod::Radial;
  // Starts empty. The ring does not move by itself: the caller hands it to the component on its
  // panel that drives it.
  r.fillAmount = 0;
  return r;
}

void buildPause(Engine& e, GameObject& canvas, GameController& gc) {
  GameObject& p = panel(e, canvas, "PausePanel", "PAUSED");
  gc.hud.levelPausecoins = line(e, p, "Coins", 130, "0");
  gc.hud.levelPausecoins->look.icon = "coin";
  button(e, p, "Resume", 0, -170, "RESUME", onController(gc, &GameController::ResumeButton), 260,
         "play");
  button(e, p, "Home", -200, -70, "HOME", onController(gc, &GameController::HomeButton), 180,
         "home");
  button(e, p, "Replay", 200, -70, "REPLAY", onController(gc, &GameController::ReplayBUtton), 180,
         "restart");
  gc.hud.pausePanel = p;
}

void buildSettings(Engine& e, GameObject& canvas, GameController& gc) {
  GameObject& p = panel(e, canvas, "SettingsPanel", "SETTINGS", 760, 520);
  p.get<Panel>()->look.portrait = rect(0.5f, 0.5f, 0, 0, 700, 520);  // its rows fit in 700
  menu::text(e, &p, "MusicLabel", rect(0.5f, 0, -240, 120, 160, 36), "MUSIC", 26);
  // The slider passes its new value, but the controller's method takes no argument, so the lambda
  // drops it. The controller gets the slider itself through gc.hud, which has to be set for the
  // value to be read there. The effects slider below works the same way.
  gc.hud.volumeSlider =
      menu::slider(e, &p, "Music", rect(0.5f, 0, 60, 120, 380, 30),
                   [f = onController(gc, &GameController::AdjustVolume)](float) { f(); });
  menu::text(e, &p, "SfxLabel", rect(0.5f, 0, -240, 175, 160, 36), "EFFECTS", 26);
  gc.hud.sfxSlider =
      menu::slider(e, &p, "Sfx", rect(0.5f, 0, 60, 175, 380, 30),
                   [f = onController(gc, &GameController::Adjustsfx)](float) { f(); });
  menu::button(e, &p, "NextTrack", rect(0.5f, 0, 0, 235, 240, 50), "NEXT TRACK",
               onController(gc, &GameController::PlaySongs));

  // Each scheme's button carries a picture; the one that drives is drawn in full.
  const struct {
    const char* name;
    const char* label;
    const char* picture;
    int scheme;
    // Centres are 170 apart for buttons 150 wide, leaving gaps of 20. The outer edges lie at 255 +
    // 75 = 330 from the middle, inside the 350 that the portrait panel of 700 offers.
    float x;
  } schemes[] = {{"Buttons", "BUTTONS", "scheme_buttons", 0, -255},
                 {"Gyro", "TILT", "scheme_tilt", 1, -85},
                 {"Wheel", "WHEEL", "scheme_wheel", 2, 85},
                 {"Joystick", "STICK", "scheme_stick", 3, 255}};
  // Indexed by scheme number, not by position in the table, so the numbers must stay unique and
  // run from 0 to one less than the number of rows.
  Ref<Image> pictures[std::size(schemes)];
  for (const auto& s : schemes) {
    // The scheme number is copied into the callback because the table is a local that is gone by
    // the time of a click. The controller is held as a Ref and tested first, so a click after it
    // has gone does nothing.
    Button& b = menu::button(e, &p, s.name, rect(0.5f, 0, s.x, 320, 150, 80), s.label,
                             [ref = Ref<GameController>(gc), scheme = s.scheme] {
                               if (ref) ref->SetMobileController(scheme);
                             });
    Image& picture = b.gameObject().add<Image>();
    picture.rect = b.rect;
    picture.picture = s.picture;
    pictures[s.scheme] = picture;
  }
  // The kept schemes' pictures first (buttons, wheel), then tilt and the stick.
  gc.hud.controllerbtns = {pictures[0], pictures[2], pictures[1], pictures[3]};
  button(e, p, "Close", 0, -50, "CLOSE", onController(gc, &GameController::CloseSettingMethod));
  gc.hud.settingPanel = p;
}

// Builds both end panels and the finish message. It must run before the respawn and out-of-time
// panels, which take gc.hud.levelFailPanel as it is when they are built.
void buildLevelEnd(Engine& e, GameObject& canvas, GameController& gc) {
  GameObject& done = panel(e, canvas, "LevelCompletePanel", "LEVEL COMPLETE!", 640, 540, true);
  endsDriving(done);
  for (int i = 0; i < 3; ++i) {
    // Centred at -64, 0 and 64 from the middle, 56 wide with gaps of 8. They are stored from left
    // to right, so index 0 of starImages is the left one.
    Image& star = menu::image(e, &done, fmt::format("Star{}", i + 1),
                              rect(0.5f, 0, (i - 1) * 64.0f, 105, 56, 56), "star");
    star.look.popsIn = true;
    gc.hud.starImages.push_back(star);
  }
  // Each figure with its label: the label on the left half, the figure on the right.
  auto figure = [&](const char* name, const char* label, float y, const char* start) -> Text& {
    menu::text(e, &done, fmt::format("{}Label", name), rect(0.5f, 0, -120, y, 220, 34), label, 26);
    return menu::text(e, &done, name, rect(0.5f, 0, 120, y, 260, 34), start, 28);
  };
  gc.hud.timeUsedText = figure("TimeUsed", "TIME USED", 150, "0:00.0");
  gc.hud.bestTimeText = figure("BestTime", "BEST TIME", 185, "0:00.0");
  gc.hud.racetext = figure("Time", "TIME LEFT", 220, "00:00");
  gc.hud.coinsCollectedText = figure("CoinsCollected", "COINS TAKEN", 255, "0");
  // The pairs hold pointers to the fields of gc.hud, so assigning through `count` stores the
  // counter there; pairs of the references themselves would only fill copies. The two texts must
  // already have been made by figure() above.
  for (auto [shown, count] : {std::pair{&gc.hud.timeUsedText, &gc.hud.timeUsedCount},
                              std::pair{&gc.hud.coinsCollectedText, &gc.hud.coinsCollectedCount}}) {
    CountUp& tally = (*shown)->gameObject().add<CountUp>();
    tally.text = *shown;
    *count = tally;
  }
  gc.hud.rewardtext = figure("Reward", "REWARD", 290, "x 0");
  gc.hud.totalrewardtext = figure("Total", "TOTAL", 325, "x 0");
  for (Ref<Text>* tally : {&gc.hud.rewardtext, &gc.hud.totalrewardtext}) {
    (*tally)->look.countsUp = true;
    (*tally)->look.icon = "coin";
  }
  gc.hud.lvelcompleteupdatecoins = balance(e, done);
  // There is no level after the last: its complete panel has no next button.
  button(e, done, "Next", 200, -60, "NEXT", onController(gc, &GameController::NextBUtton), 180,
         "play")
      .gameObject()
      .add<hidefinal>()
      .lastLevel = gc.numbers.lastLevel;
  button(e, done, "Replay", 0, -60, "REPLAY", onController(gc, &GameController::ReplayBUtton), 180,
         "restart");
  button(e, done, "Home", -200, -60, "HOME", onController(gc, &GameController::HomeButton), 180,
         "home");
  // One label for both end panels, so the two offers show the same amount: levelAdCoins of 100
  // reads "+100 COINS".
  const std::string adCoins = fmt::format("+{} COINS", gc.numbers.levelAdCoins);
  button(e, done, "WatchVideo", 0, -140, adCoins,
         onController(gc, &GameController::watchvideoadbutton), 260);
  gc.hud.LevelComplete = done;

  GameObject& fail = panel(e, canvas, "LevelFailPanel", "LEVEL FAILED", 640, 440, true);
  endsDriving(fail);
  // Filled in by whoever fails the level, just before the panel shows.
  Text& reason = menu::text(e, &fail, "Reason", rect(0.5f, 0, 0, 95, 560, 30), "", 26);
  reason.color = {1, 0.55f, 0.35f, 1};
  gc.hud.failReasonText = reason;
  gc.hud.Lvlfailracetext = line(e, fail, "Time", 140, "00:00");
  gc.hud.lvlfailrewardtext = line(e, fail, "Reward", 180, "x 0");
  gc.hud.lvlfailtotalrewardtext = line(e, fail, "Total", 220, "x 0");
  for (auto [figure, caption] : {std::pair{&gc.hud.Lvlfailracetext, "TIME LEFT"},
                                 std::pair{&gc.hud.lvlfailrewardtext, "REWARD"},
                                 std::pair{&gc.hud.lvlfailtotalrewardtext, "TOTAL"}})
    (*figure)->look.caption = caption;
  gc.hud.lvelfailupdatecoins = balance(e, fail);
  button(e, fail, "Replay", 110, -60, "REPLAY", onController(gc, &GameController::ReplayBUtton),
         180, "restart");
  button(e, fail, "Home", -110, -60, "HOME", onController(gc, &GameController::HomeButton), 180,
         "home");
  button(e, fail, "WatchVideo", 0, -140, adCoins,
         onController(gc, &GameController::watchvideoadbutton), 260);
  gc.hud.levelFailPanel = fail;

  // A child of the canvas, not of the complete panel, so it can be shown while that panel is still
  // hidden.
  Text& win =
      menu::text(e, &canvas, "WinParticle", rect(0.5f, 0.35f, 0, 0, 600, 90), "FINISH!", 80);
  win.color = {1, 0.85f, 0.2f, 1};
  win.look.popsIn = true;
  win.gameObject().setActive(false);
  gc.hud.WinParticle = win.gameObject();
}

// Offers to go on after a crash, for coins or a video. `gc.newTransform` and the fail panel are
// read once, here, so both must be set before this runs.
void buildRespawn(Engine& e, GameObject& canvas, GameController& gc,
                  const std::vector<Template>& cars) {
  GameObject& p = panel(e, canvas, "RespawnPanel", "KEEP DRIVING?");
  endsDriving(p);
  Respawn& respawn = p.add<Respawn>();
  respawn.circlebar = ring(e, p);
  respawn.secondsText = menu::text(e, &p, "SecondsLeft", rect(0.5f, 0.5f, 0, -10, 120, 60), "", 48);
  respawn.levelFailPanel = gc.hud.levelFailPanel;
  respawn.RespawnPosition = gc.newTransform;
  respawn.player = cars;
  priceTag(e,
           button(
               e, p, "Coins", -140, -60, fmt::format("{} COINS", gc.numbers.respawnPrice),
               [ref = Ref<Respawn>(respawn)] {
                 if (ref) ref->ResPawnPlayer_OnCoins();
               },
               240),
           gc.numbers.respawnPrice);
  button(
      e, p, "Video", 140, -60, "WATCH VIDEO",
      [ref = Ref<Respawn>(respawn)] {
        if (ref) ref->ReSpwanOnVideo();
      },
      240);
  gc.hud.RespawnPanel = p;
}

// Joins three parts: the OutOfTime and FillOverTime components on the panel share one ring, and
// both buttons call the HUD's clock, which owns the extra-time methods.
void buildOutOfTime(Engine& e, GameObject& canvas, GameController& gc, Timer1& clock) {
  GameObject& p = panel(e, canvas, "OutOfTimePanel", "TIME'S UP!");
  endsDriving(p);
  OutOfTime& watch = p.add<OutOfTime>();
  watch.circlebar = ring(e, p);
  watch.levelFailPanel = gc.hud.levelFailPanel;
  FillOverTime& fill = p.add<FillOverTime>();
  fill.image = watch.circlebar;
  // This is the time given to the ring, so it is the constant to change for a longer or shorter
  // offer.
  fill.seconds = kRingSeconds;
  Ref<Timer1> timer(clock);
  const GameNumbers& n = gc.numbers;
  priceTag(e,
           button(
               e, p, "ExtraTimeCoins", -140, -60,
               fmt::format("+{:g} S: {}", n.extraTimeSeconds, n.extraTimePrice),
               [timer] {
                 if (timer) timer->GetExtraTime_OnCoins();
               },
               240),
           n.extraTimePrice);
  button(
      e, p, "ExtraTimeVideo", 140, -60, fmt::format("+{:g} S: VIDEO", n.extraTimeSeconds),
      [timer] {
        if (timer) timer->GetExtraTime_OnVideo_Call();
      },
      240);
  // buildHud returns the clock without this reference and the next one, since they point into a
  // panel that is only made here.
  clock.NotEnoughCoins = notEnoughCoins(e, p, 110).gameObject();
  // Buying time closes the whole offer.
  clock.getextraobject = p;
  gc.hud.outofTime = p;
}

void buildRefuel(Engine& e, GameObject& canvas, const GameNumbers& n) {
  // The HUD's refuel buttons open this panel by the path "Canvas/RefuelPanel", and no reference is
  // kept in gc.hud. Renaming or moving it would leave those buttons doing nothing.
  GameObject& p = panel(e, canvas, "RefuelPanel", "REFUEL");
  RefillTank& tank = p.add<RefillTank>();
  line(e, p, "Offer", 130, fmt::format("FILL THE TANK TO {:g}", n.refuelFill));
  tank.NotEnoughCoins = notEnoughCoins(e, p, 180).gameObject();
  Ref<RefillTank> ref(tank);
  priceTag(e,
           button(
               e, p, "Coins", -140, -60, fmt::format("{} COINS", n.refuelPrice),
               [ref] {
                 if (ref) ref->Refill_On_Coins();
               },
               240),
           n.refuelPrice);
  button(
      e, p, "Video", 140, -60, "WATCH VIDEO",
      [ref] {
        if (ref) ref->Refill_On_Video();
      },
      240);
  // The component sits on the panel itself, so hiding its object hides the whole offer, buttons
  // included.
  menu::button(e, &p, "Close", rect(1, 0, -40, 40, 56, 56), "X", [ref] {
    if (ref) ref->gameObject().setActive(false);
  });
}

}  // namespace

// The HUD must be built first, because the clock it returns is completed here. Among the panels,
// buildLevelEnd has to come before buildRespawn and buildOutOfTime, which both copy the reference
// to the fail panel; the others do not depend on each other.
void buildPanels(Engine& e, GameObject& canvas, GameController& gc, Timer1& clock,
                 const std::vector<Template>& cars) {
  buildPause(e, canvas, gc);
  buildSettings(e, canvas, gc);
  buildLevelEnd(e, canvas, gc);
  buildRespawn(e, canvas, gc, cars);
  buildOutOfTime(e, canvas, gc, clock);
  buildRefuel(e, canvas, gc.numbers);

  // Made without panel(): it fills the screen in opaque black, so it needs no title and no dimming
  // of the level behind it.
  GameObject& loading =
      menu::panel(e, &canvas, "LoadingPanel", menu::fill(), {0, 0, 0, 1}).gameObject();
  menu::text(e, &loading, "Label", rect(0.5f, 0.5f, 0, 0, 400, 60), "LOADING...", 40);
  loading.setActive(false);
  gc.hud.loadingPanel = loading;
}

}  // namespace curbside::gameplay
