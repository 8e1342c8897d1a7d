// The "GamePlay" HUD: coins and level number top-left, the clock top-centre, fuel bar
// under the coins, pause/settings/reset top-right, messages mid-screen; the driving
// controls along the bottom; the countdown steps in the middle. A portrait screen keeps the
// same rows, the controls drawn closer together and the warnings lower.
#include "engine/physics.h"
#include "engine/ui/audio.h"
#include "engine/ui/refs.h"
#include "gameplay/hud/check_velocity.h"
#include "gameplay/hud/hide_object.h"
#include "gameplay/session/level_fail.h"
#include "scenes/gameplay_scene_parts.h"
#include "scenes/menu_widgets.h"

namespace curbside::gameplay {

using menu::rect;

namespace {

constexpr Color kClear{0, 0, 0, 0};
constexpr Color kBadge{0, 0, 0, 0.45f};
constexpr float kBoostSpeed = 6;  // m/s added by one tap of the boost button

/// A message that shows for `seconds` each time it is shown.
Text& flash(Engine& e, GameObject* parent, std::string name, ScreenRect r, std::string s,
            float seconds, float fontSize = 30) {
  Text& t = menu::text(e, parent, std::move(name), r, std::move(s), fontSize);
  t.look.popsIn = true;
  t.gameObject().add<HideObject>().time = seconds;
  t.gameObject().setActive(false);
  return t;
}

/// A held button that holds a driving key while it is down.
Button& pedal(Engine& e, GameObject* parent, std::string name, ScreenRect r, ScreenRect portrait,
              std::string label, Key key) {
  Button& b = menu::button(e, parent, std::move(name), r, std::move(label), nullptr);
  b.look.portrait = portrait;
  b.onDown.push_back([&e, key] { e.input().keysHeld.insert(key); });
  b.onUp.push_back([&e, key] { e.input().keysHeld.erase(key); });
  return b;
}

LevelFail* carTriggers(Engine& e) {
  GameObject* car = e.findWithTag("Player");
  return car ? car->get<LevelFail>() : nullptr;
}

void buildControls(Engine& e, GameObject& canvas, GameController& gc) {
  Panel& group = menu::panel(e, &canvas, "Controls", menu::fill(), kClear);
  group.look.drivingControls = true;
  GameObject& controls = group.gameObject();
  controls.setActive(false);  // shown when the countdown ends
  gc.hud.controllerbtnsObj = controls;

  for (Button* steer : {&pedal(e, &controls, "SteerLeft", rect(0, 1, 90, -90, 120, 120),
                               rect(0, 1, 80, -100, 120, 120), "<", KeyLeft),
                        &pedal(e, &controls, "SteerRight", rect(0, 1, 230, -90, 120, 120),
                               rect(0, 1, 215, -100, 120, 120), ">", KeyRight)})
    steer->look.steers = true;
  pedal(e, &controls, "Gas", rect(1, 1, -90, -100, 120, 160), rect(1, 1, -80, -110, 120, 160),
        "GAS", KeyUp);

  // Brake and reverse share a place: the speed watcher shows the one that fits.
  const ScreenRect brakePlace = rect(1, 1, -230, -90, 120, 120);
  const ScreenRect brakePortrait = rect(1, 1, -215, -100, 120, 120);
  Button& brake = pedal(e, &controls, "Brake", brakePlace, brakePortrait, "BRAKE", KeyBrake);
  brake.onDown.push_back([&e] {
    if (LevelFail* lf = carTriggers(e)) lf->BrakeDown();
  });
  brake.onUp.push_back([&e] {
    if (LevelFail* lf = carTriggers(e)) lf->BrakeUp();
  });
  Button& reverse = pedal(e, &controls, "Reverse", brakePlace, brakePortrait, "REV", KeyDown);
  controls.add<checkvelocity>().buttons = {brake.gameObject(), reverse.gameObject()};

  Button& fire =
      menu::button(e, &controls, "Fire", rect(1, 1, -90, -270, 120, 120), "FIRE", nullptr);
  fire.look.portrait = rect(1, 1, -80, -265, 120, 120);
  fire.onDown.push_back(onController(gc, &GameController::Start_Shooting));
  fire.onUp.push_back(onController(gc, &GameController::Stop_Shooting));
  fire.gameObject().setActive(false);  // shown by a gun pick-up
  gc.hud.shootingBtn = fire.gameObject();
}

void buildCountdown(Engine& e, GameObject& canvas, GameController& gc) {
  Panel& fade = menu::panel(e, &canvas, "FadeOut", menu::fill(), {0, 0, 0, 0.5f});
  fade.gameObject().add<HideObject>().time = 0.6f;  // the fade clears itself
  fade.gameObject().setActive(false);
  gc.hud.fadeoutObject = fade.gameObject();

  GameObject& steps = e.createObject("Countdown", &canvas);
  for (const char* label : {"3", "2", "1", "GO!"}) {
    Text& t = menu::text(e, &steps, label[0] == 'G' ? "Go" : std::string("Step") + label,
                         rect(0.5f, 0.5f, 0, -40, 400, 200), label, 120);
    t.look.popsIn = true;
    t.gameObject().setActive(false);
    gc.hud.counterTexts.push_back(t.gameObject());
  }
}

}  // namespace

Timer1& buildHud(Engine& e, GameObject& canvas, GameController& gc) {
  GameObject& hud = menu::panel(e, &canvas, "HUD", menu::fill(), kClear).gameObject();
  hud.setActive(false);  // shown when the countdown ends
  gc.hud.gamePlayUI = hud;

  menu::panel(e, &hud, "CoinsBadge", rect(0, 0, 120, 40, 210, 50), kBadge);
  Image& coinIcon = menu::image(e, &hud, "CoinIcon", rect(0, 0, 40, 40, 40, 40), "coin");
  gc.hud.coinsText = menu::text(e, &hud, "Coins", rect(0, 0, 140, 40, 150, 44), "0", 30);
  coinIcon.look.popsWith = gc.hud.coinsText;
  menu::text(e, &hud, "LevelLabel", rect(0, 0, 60, 95, 100, 34), "LEVEL", 22);
  gc.hud.levelNo = menu::text(e, &hud, "LevelNo", rect(0, 0, 140, 95, 60, 34), "1", 26);
  Text& fuelLabel = menu::text(e, &hud, "FuelLabel", rect(0, 0, 45, 140, 34, 30), "FUEL", 20);
  fuelLabel.look.icon = "fuel";
  fuelLabel.look.iconOnly = true;
  Slider& fuel = menu::slider(e, &hud, "Fuel", rect(0, 0, 185, 140, 200, 22), nullptr);
  fuel.minValue = 0;
  fuel.maxValue = 100;  // the controller sets it to the driving car's tank
  fuel.interactable = false;
  gc.hud.fuelSlider = fuel;

  Text& lowFuel = menu::text(e, &hud, "LowFuel", rect(0, 0, 130, 180, 220, 30), "LOW FUEL!", 24);
  lowFuel.color = {1, 0.3f, 0.2f, 1};
  lowFuel.gameObject().setActive(false);
  gc.hud.lowFueltext = lowFuel.gameObject();
  fuelLabel.look.flashesWith = lowFuel.gameObject();
  // The way to the refuel panel comes with the warning, and stays beside the gauge: the
  // warning hides again below 2, so an empty tank would otherwise leave no way to refuel.
  auto openRefuel = [&e] {
    if (GameObject* panel = e.findPath("Canvas/RefuelPanel")) panel->setActive(true);
  };
  menu::button(e, &lowFuel.gameObject(), "Refuel", rect(1, 0.5f, 70, 0, 120, 40), "REFUEL",
               openRefuel);
  menu::button(e, &hud, "FuelRefuel", rect(0, 0, 335, 140, 80, 30), "REFUEL", openRefuel);

  Panel& clockBadge = menu::panel(e, &hud, "Clock", rect(0.5f, 0, 0, 40, 170, 56), kBadge);
  Timer1& clock = clockBadge.gameObject().add<Timer1>();
  clock.minutes = menu::text(e, &clockBadge.gameObject(), "Minutes",
                             rect(0.5f, 0.5f, -40, 0, 60, 50), "00", 36);
  menu::text(e, &clockBadge.gameObject(), "Colon", rect(0.5f, 0.5f, 0, 0, 20, 50), ":", 36);
  clock.seconds =
      menu::text(e, &clockBadge.gameObject(), "Seconds", rect(0.5f, 0.5f, 40, 0, 60, 50), "00", 36);
  gc.hud.minutestxt = clock.minutes;
  gc.hud.secondstext = clock.seconds;
  Text& warning =
      menu::text(e, &hud, "TimeWarning", rect(0.5f, 0, 0, 125, 300, 36), "HURRY UP!", 30);
  warning.look.portrait = rect(0.5f, 0, 0, 250, 300, 36);  // clear of the refuel button
  warning.look.popsIn = true;
  warning.color = {1, 0.3f, 0.2f, 1};
  warning.gameObject().setActive(false);
  clock.outofTimeText = warning.gameObject();

  menu::button(e, &hud, "Pause", rect(1, 0, -50, 45, 70, 70), "II",
               onController(gc, &GameController::PuseMethod))
      .look.icon = "pause";
  menu::button(e, &hud, "Settings", rect(1, 0, -130, 45, 70, 70), "SET",
               onController(gc, &GameController::SettingMethod))
      .look.icon = "gear";
  menu::button(e, &hud, "ResetCar", rect(1, 0, -210, 45, 70, 70), "RESET",
               onController(gc, &GameController::RestCar))
      .look.icon = "restart";

  gc.hud.checkPointText =
      flash(e, &hud, "CheckPointText", rect(0.5f, 0.3f, 0, 0, 420, 50), "CHECKPOINT!", 2, 40)
          .gameObject();
  Text& flag = flash(e, &hud, "CheckPointUI", rect(0.5f, 0, 130, 40, 60, 40), "+", 2, 36);
  flag.look.portrait = rect(0.5f, 0, -108, 40, 36, 40);  // the right of the clock has buttons
  flag.color = {1, 0.85f, 0.1f, 1};
  gc.hud.CheckPointUI = flag.gameObject();
  gc.hud.fuelPointUI =
      flash(e, &hud, "FuelPointUI", rect(0.5f, 0.38f, 0, 0, 420, 40), "TANK REFILLED", 2)
          .gameObject();
  gc.hud.shootingInstruction = flash(e, &hud, "ShootingInstruction",
                                     rect(0.5f, 0.46f, 0, 0, 520, 40), "HOLD FIRE TO SHOOT", 3)
                                   .gameObject();

  Button& boost = menu::button(e, &hud, "Boost", rect(1, 1, -370, -90, 110, 110), "NOS", [&e] {
    GameObject* car = e.findWithTag("Player");
    if (auto* body = car ? car->get<Rigidbody>() : nullptr) {
      body->setVelocity(body->velocity() + car->forward() * kBoostSpeed);
      playSound(e, "BoostSound");
    }
  });
  boost.look.portrait = rect(1, 1, -215, -245, 110, 110);  // above the brake
  boost.gameObject().setActive(false);                     // boost zones show it

  buildControls(e, canvas, gc);
  buildCountdown(e, canvas, gc);
  return clock;
}

}  // namespace curbside::gameplay
