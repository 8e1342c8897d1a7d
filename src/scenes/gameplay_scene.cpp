// The "GamePlay" scene as the scene editor has it: the controller with every reference,
// the level clock on the HUD, the panels, the level and car templates from content/, the
// spawn points, the respawn marker, music, the follow camera, ground and light.
#include <fmt/format.h>

#include <algorithm>

#include "cameras/follow_camera.h"
#include "engine/physics.h"
#include "engine/ui/audio.h"
#include "engine/ui/render_model.h"
#include "gameplay/game_controller.h"
#include "scenes/content.h"
#include "scenes/gameplay_scene_parts.h"
#include "scenes/gameplay_templates.h"
#include "scenes/levels.h"
#include "scenes/menu_widgets.h"
#include "scenes/scenes.h"

namespace curbside {

namespace gameplay {

std::function<void()> onController(GameController& gc, void (GameController::*op)()) {
  Ref<GameController> ref(gc);
  return [ref, op] {
    if (GameController* c = ref.get()) (c->*op)();
  };
}

namespace {

AudioSource& sound(Engine& e, GameObject* parent, std::string name, std::string clip) {
  auto& a = e.createObject(std::move(name), parent).add<AudioSource>();
  a.clip = std::move(clip);
  return a;
}

constexpr std::pair<const char*, const char*> kEventSounds[] = {
    {"CoinSound", "coin"},
    {"CheckpointSound", "checkpoint"},
    {"FuelCanSound", "fuel_can"},
    {"GunPickupSound", "gun_pickup"},
    {"GunShotSound", "gun_shot"},
    {"BoostSound", "boost"},
    {"FinishSound", "win"},
    {"LevelFailedSound", "fail"},
    {"OutOfTimeSound", "out_of_time"},
    {"RespawnSound", "respawn"},
    {"RefuelSound", "refuel"},
    {"PurchaseSound", "purchase"},
    {"NotEnoughCoinsSound", "not_enough_coins"},
};

void buildAudio(Engine& e, GameController& gc) {
  GameObject& musicObject = buildMusic(e, gc, "music0");
  for (int i = 1; i <= 2; ++i) {
    AudioSource& track =
        sound(e, &musicObject, fmt::format("Track{}", i + 1), fmt::format("music{}", i));
    track.loop = track.playOnAwake = true;
    track.setEnabled(false);  // the next-track button switches to it
    gc.audioSources.push_back(track);
  }
  GameObject& steps = e.createObject("CountdownSounds");
  for (const char* name : {"Beep3", "Beep2", "Beep1", "Go"})
    gc.race_countdown.push_back(sound(e, &steps, name, name[0] == 'G' ? "go" : "beep"));
  sound(e, nullptr, "Button Click", "click");
  // One source per event of a level, played by name from where the event happens.
  GameObject& events = e.createObject("EventSounds");
  for (auto [name, clip] : kEventSounds) sound(e, &events, name, clip);
}

}  // namespace

GameObject& buildMusic(Engine& e, GameController& gc, std::string clip) {
  GameObject& musicObject = e.createObject("Music");
  AudioSource& music = musicObject.add<AudioSource>();
  music.clip = std::move(clip);
  music.loop = music.playOnAwake = true;
  gc.music = music;
  gc.gamePlayMusic = musicObject;
  gc.audioSources.push_back(music);
  return musicObject;
}

void buildWorld(Engine& e, float groundSize, float groundY) {
  GameObject& camera = e.createObject("Main Camera");
  camera.localPosition = {0, 4, -9};
  camera.add<Camera>().isMain = true;
  camera.add<FollowCamera>();
  camera.add<AudioListener>();

  GameObject& light = e.createObject("Directional Light");
  light.setLocalEulerAngles({50, -30, 0});

  GameObject& ground = e.createObject("Ground");
  ground.localPosition = {0, groundY, 0};
  auto& shape = ground.add<ShapeRenderer>();
  shape.kind = ShapeKind::Plane;
  shape.size = {groundSize, 1, groundSize};
  shape.color = {0.35f, 0.5f, 0.3f, 1};
  addBoxCollider(ground, {groundSize, 1, groundSize}, false, {0, -0.5f, 0});
}

}  // namespace gameplay

void buildGamePlayScene(Engine& engine) {
  using namespace gameplay;
  Engine& e = engine;
  const std::vector<LevelDef>& defs = levels();
  std::vector<Template> carTemplates;
  for (const CarDef& car : cars()) carTemplates.push_back(carTemplate(car));

  GameController& gc = e.createObject("GameController").add<GameController>();
  gc.numbers = gameSettings().numbers;
  gc.player = carTemplates;

  GameObject& marker = e.createObject("RespawnPoint");
  marker.tag = "Point";
  gc.newTransform = marker;

  GameObject& spawns = e.createObject("SpawnPoints");
  std::vector<float> timeLimits;
  // One slot per level file, in order; the content check holds the game to its forty.
  for (size_t i = 0; i < defs.size(); ++i) {
    const LevelDef& def = defs[i];
    const std::string name = fmt::format("Level{:02d}", i + 1);
    gc.Levels.push_back(levelTemplate(def, name, [&e] { return e.findPath("Canvas/HUD/Boost"); }));
    GameObject& spawn = e.createObject(name, &spawns);
    spawn.localPosition = def.spawnPosition;
    spawn.localRotation = eulerDeg(0, def.spawnHeading, 0);
    gc.Levels_SpawnPoints.push_back(spawn);
    timeLimits.push_back(def.timeLimit);
  }

  GameObject& canvas = menu::panel(e, nullptr, "Canvas", menu::fill(), {0, 0, 0, 0}).gameObject();
  Timer1& clock = buildHud(e, canvas, gc);
  // The gauge's range covers the largest tank, so every car's level reads true.
  for (const CarDef& car : cars())
    gc.hud.fuelSlider->maxValue = std::max(gc.hud.fuelSlider->maxValue, car.tuning.tankCapacity);
  gc.hud.fuelSlider->setValue(gc.hud.fuelSlider->maxValue);
  clock.trainigMode_Time = timeLimits;
  buildPanels(e, canvas, gc, clock, carTemplates);

  buildAudio(e, gc);
  // The ground lies far below the levels: a car that falls off a level lands, not forever.
  buildWorld(e, 1000, -20);
}

}  // namespace curbside
