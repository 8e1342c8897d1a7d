// The "Parking" scene: the parking missions of the three play modes, with every layout, start
// position and car placed beforehand. "Mode" and the mode's level keys choose what is shown
// (levels_positions); the controller, the HUD with its clock and the level panels are those
// of "GamePlay", but the controller builds no level and no car here.
//
// Roots in build order, which is also the order they wake in:
//   GameController, RespawnPoint, LevelsPositions, Main Camera, Directional Light, Ground,
//   StartPositions, TrainingLevels, CareerLevels, TimeTrialLevels, Canvas, Music,
//   Button Click, MissionGuide, TargetMarker, the cars (hidden), CarSelection (shows the selected
//   car and hands it to the controller, once the controller is awake), MissionGhost (in time
//   trial: records the run and adds the GhostCar of the best one).
#include <algorithm>
#include <vector>

#include "engine/physics.h"
#include "engine/ui/audio.h"
#include "engine/ui/render_model.h"
#include "gameplay/game_controller.h"
#include "gameplay/hud/hide_object.h"
#include "gameplay/parking/levels_positions.h"
#include "gameplay/parking/mission_ghost.h"
#include "gameplay/parking/mission_guide.h"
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
constexpr float kBriefSeconds = 8;  // the instruction stays through the countdown

void buildAudio(Engine& e, GameController& gc) {
  gameplay::buildMusic(e, gc, "music1");
  e.createObject("Button Click").add<AudioSource>().clip = "click";
}

/// The mission's instruction over the scene at the start, the target line on the HUD and
/// the marker over the zone to reach.
void buildGuide(Engine& e, GameObject& canvas, GameController& gc) {
  auto& guide = e.createObject("MissionGuide").add<MissionGuide>();
  Text& brief =
      menu::text(e, &canvas, "MissionBrief", menu::rect(0.5f, 0, 0, 240, 900, 80), "", 28);
  brief.gameObject().add<HideObject>().time = kBriefSeconds;
  brief.gameObject().setActive(false);
  guide.instruction = brief;
  if (GameObject* hud = gc.hud.gamePlayUI.get())
    guide.targetText = menu::text(e, hud, "Target", menu::rect(0.5f, 0, 0, 100, 360, 40), "", 30);
  GameObject& marker = e.createObject("TargetMarker");
  auto& look = marker.add<ShapeRenderer>();
  look.kind = ShapeKind::Sphere;
  look.size = {1.2f, 1.2f, 1.2f};
  look.color = {1, 0.85f, 0.2f, 0.9f};
  marker.setActive(false);
  guide.marker = marker;
}

}  // namespace

void buildParkingScene(Engine& engine) {
  using namespace gameplay;
  Engine& e = engine;
  // No templates: the level and the cars are already in the scene.
  GameController& gc = e.createObject("GameController").add<GameController>();
  gc.numbers = gameSettings().numbers;
  gc.missionCounts.assign(std::begin(parking::kMissionCounts), std::end(parking::kMissionCounts));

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
  buildGuide(e, canvas, gc);

  // After the canvas: the cars' own screens (black screen, cash panel) draw over the HUD.
  for (const CarDef& def : cars()) {
    GameObject& car = e.instantiate(carTemplate(def), firstStart.position(), firstStart.rotation());
    car.setActive(false);
    parking::wireMissions(*car.get<PlayerController>(), layouts);
    car.get<PlayerController>()->missionClock = clock;
    positions.Cars.push_back(car);
  }
  e.createObject("CarSelection").add<ShowSelectedCar>().Cars = positions.Cars;
  e.createObject("MissionGhost").add<MissionGhost>().positions = positions;
}

}  // namespace curbside
