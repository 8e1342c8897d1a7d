// The "Parking" scene: the parking missions of the three play modes, with every layout, start
// position and car placed beforehand. "Mode" and the mode's level keys choose what is shown
// (levels_positions); the controller, the HUD with its clock and the level panels are those
// of "GamePlay", but the controller builds no level and no car here.
//
// Roots in build order, which is also the order they wake in:
//   GameController, RespawnPoint, LevelsPositions, Main Camera, Directional Light, Ground,
//   StartPositions, TrainingLevels, CareerLevels, TimeTrialLevels, Canvas, Music,
//   Button Click, the cars (hidden), CarSelection (shows the selected car and hands it to
//   the controller, once the controller is awake).
#include <algorithm>
#include <vector>

#include "engine/physics.h"
#include "engine/ui/audio.h"
#include "engine/ui/render_model.h"
#include "gameplay/game_controller.h"
#include "gameplay/parking/levels_positions.h"
#include "scenes/content.h"
#include "scenes/gameplay_scene_parts.h"
#include "scenes/gameplay_templates.h"
#include "scenes/menu_widgets.h"
#include "scenes/parking_layouts.h"
#include "scenes/parking_selected_car.h"
#include "scenes/scenes.h"

namespace curbside {

namespace {

constexpr int kLevelSlots = 40;         // the clock's list covers every "CurrentLevel"
constexpr float kMissionSeconds = 240;  // time on the clock for any parking mission
constexpr float kGroundSize = 800;

void buildAudio(Engine& e, GameController& gc) {
  gameplay::buildMusic(e, gc, "music1");
  e.createObject("Button Click").add<AudioSource>().clip = "click";
}

}  // namespace

void buildParkingScene(Engine& engine) {
  using namespace gameplay;
  Engine& e = engine;
  // No templates: the level and the cars are already in the scene.
  GameController& gc = e.createObject("GameController").add<GameController>();
  gc.numbers = gameSettings().numbers;

  GameObject& marker = e.createObject("RespawnPoint");
  marker.tag = "Point";
  gc.newTransform = marker;

  levels_positions& positions = e.createObject("LevelsPositions").add<levels_positions>();
  gameplay::buildWorld(e, kGroundSize, 0);
  const parking::Layouts layouts = parking::buildLayouts(e);
  positions.levelsMode1 = layouts.levelsMode1;
  positions.levelsMode2 = layouts.levelsMode2;
  positions.levelsMode3 = layouts.levelsMode3;
  positions.startpositionsM1 = layouts.startpositionsM1;
  positions.startpositionsM2 = layouts.startpositionsM2;
  positions.startpositionsM3 = layouts.startpositionsM3;
  GameObject& firstStart = *layouts.startpositionsM1.front().get();
  marker.localPosition = firstStart.localPosition;

  GameObject& canvas = menu::panel(e, nullptr, "Canvas", menu::fill(), {0, 0, 0, 0}).gameObject();
  Timer1& clock = buildHud(e, canvas, gc);
  for (const CarDef& car : cars())
    gc.hud.fuelSlider->maxValue = std::max(gc.hud.fuelSlider->maxValue, car.tuning.tankCapacity);
  gc.hud.fuelSlider->setValue(gc.hud.fuelSlider->maxValue);
  clock.trainigMode_Time.assign(kLevelSlots, kMissionSeconds);
  // Nothing here fails into the respawn panel (no fail zones), so it has no car to rebuild.
  buildPanels(e, canvas, gc, clock, {});
  buildAudio(e, gc);

  // After the canvas: the cars' own screens (black screen, cash panel) draw over the HUD.
  for (const CarDef& def : cars()) {
    GameObject& car = e.instantiate(carTemplate(def), firstStart.position(), firstStart.rotation());
    car.setActive(false);
    parking::wireMissions(*car.get<PlayerController>(), layouts);
    positions.Cars.push_back(car);
  }
  e.createObject("CarSelection").add<ShowSelectedCar>().Cars = positions.Cars;
}

}  // namespace curbside
