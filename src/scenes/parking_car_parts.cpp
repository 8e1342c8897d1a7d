#include "scenes/parking_car_parts.h"

#include "engine/ui/audio.h"
#include "engine/ui/render_model.h"
#include "gameplay/game_controller.h"
#include "gameplay/parking/door_animation.h"
#include "gameplay/parking/level_complete_reward.h"
#include "scenes/content.h"
#include "scenes/menu_widgets.h"
#include "scenes/scene_colors.h"
#include "vehicle/vehicle_builder.h"

namespace curbside {

namespace {

using namespace scene_colors;

using menu::rect;

constexpr Color kGold{1, 0.85f, 0.2f, 1};

/// An animation the door can be given; it never plays where it is.
DoorAnimation& animationSource(Engine& e, GameObject& car, const char* name) {
  auto& clip = e.createObject(name, &car).add<DoorAnimation>();
  clip.controller = name;
  clip.setEnabled(false);
  return clip;
}

/// The left door: a hinge at the front edge with the panel hanging back from it, so that a
/// quarter turn about the hinge swings it open.
GameObject& buildDoor(Engine& e, GameObject& car, Color color, PlayerController& pc) {
  GameObject& hinge = e.createObject("DoorLeft", &car);
  hinge.localPosition = {-kCarBodySize.x / 2 - 0.03f, 0.1f, 0.9f};
  GameObject& panel = e.createObject("Panel", &hinge);
  panel.localPosition = {0, 0, -0.55f};
  auto& look = panel.add<ShapeRenderer>();
  look.kind = ShapeKind::Box;
  look.size = {0.06f, 0.8f, 1.1f};
  look.color = color;
  auto& playing = hinge.add<DoorAnimation>();
  playing.controller = "DoorClose";
  playing.setEnabled(false);

  pc.carDoorOpenAnimator = animationSource(e, car, "DoorOpen");
  pc.carDoorCloseAnimator = animationSource(e, car, "DoorClose");
  return hinge;
}

/// Stands beside the car's left side and looks at the door.
GameObject& buildCutSceneCamera(Engine& e, GameObject& car) {
  GameObject& camera = e.createObject("LastCamera", &car);
  camera.localPosition = {-6, 2.2f, 2.5f};
  camera.localRotation = lookRotation(Vec3{0, 0.6f, 0.5f} - camera.localPosition.get());
  camera.add<Camera>().depth = 1;  // draws over the follow camera while shown
  camera.setActive(false);
  return camera;
}

Text& line(Engine& e, GameObject& panel, const char* name, float x, const char* label) {
  menu::text(e, &panel, std::string(name) + "Label", rect(0.5f, 0, x, 60, 190, 30), label, 20);
  Text& value = menu::text(e, &panel, name, rect(0.5f, 0, x, 100, 190, 44), "0", 34);
  value.color = kGold;
  return value;
}

GameObject& buildCashPanel(Engine& e, GameObject& car) {
  // A strip along the top, clear of the level-complete panel that opens below it.
  GameObject& panel =
      menu::panel(e, &car, "CashPanel", rect(0.5f, 0, 0, 85, 660, 150), kBackdrop).gameObject();
  menu::text(e, &panel, "Title", rect(0.5f, 0, 0, 22, 600, 34), "PARKED!", 28);
  auto& reward = panel.add<LevelCompleteReward>();
  const GameNumbers& pay = gameSettings().numbers;
  reward.trainingModeCoins = pay.trainingPay;
  reward.CarrierModeCoins = pay.careerPay;
  reward.TimeTrailModeCoins = pay.timeTrialPay;
  reward.previousCoinsText = line(e, panel, "PreviousCoins", -210, "BEFORE");
  reward.earndCoins = line(e, panel, "EarnedCoins", 0, "EARNED");
  reward.totalCoinsText = line(e, panel, "TotalCoins", 210, "TOTAL");
  auto& coin = e.createObject("CoinSound", &panel).add<AudioSource>();
  coin.clip = "coin";
  coin.loop = true;
  coin.setEnabled(false);  // switched on when the count starts
  reward.coinAudioSource = coin;
  panel.setActive(false);
  return panel;
}

}  // namespace

PlayerController& addParkingMission(GameObject& car, Color bodyColor) {
  Engine& e = car.engine();
  auto& pc = car.add<PlayerController>();
  pc.carDoorLeft = buildDoor(e, car, bodyColor, pc);

  GameObject& sounds = e.createObject("Sounds", &car);
  auto& engineSound = e.createObject("EngineSound", &sounds).add<AudioSource>();
  engineSound.clip = "engine";
  engineSound.loop = engineSound.playOnAwake = true;
  pc.sounds = sounds;

  pc.LastCamera = buildCutSceneCamera(e, car);

  Image& slider = menu::image(e, &car, "ParkingSlider", rect(0.5f, 1, 0, -200, 360, 26), "bar",
                              {0.3f, 0.8f, 1, 1});
  slider.fillMethod = FillMethod::Horizontal;
  slider.fillAmount = 0;
  slider.gameObject().setActive(false);
  pc.slider = slider;

  pc.cashPanel = buildCashPanel(e, car);
  // Last of the car's screens, so that it covers the others.
  GameObject& black = menu::panel(e, &car, "ScreenBlack", menu::fill(), {0, 0, 0, 1}).gameObject();
  black.setActive(false);
  pc.ScreenBlack = black;

  if (auto* gc = e.findObjectOfType<GameController>()) {
    pc.levelComplete = gc->hud.LevelComplete;
    pc.LevelFail = gc->hud.levelFailPanel;
  }
  pc.cameraAudioListner = e.findObjectOfType<AudioListener>();
  return pc;
}

}  // namespace curbside
