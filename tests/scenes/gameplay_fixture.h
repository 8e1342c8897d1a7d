// The "GamePlay" scene as the game builds it, on an in-memory store, with its trace
// recorded; optionally with a ready ad manager over the simulated networks.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ads/ad_manager_object.h"
#include "ads/all_ads_settings.h"
#include "engine/engine.h"
#include "engine/physics.h"
#include "engine/physics/bullet_physics.h"
#include "gameplay/game_controller.h"
#include "gameplay/hud/out_of_time.h"
#include "gameplay/hud/refill_tank.h"
#include "gameplay/hud/respawn.h"
#include "gameplay/session/level_fail.h"
#include "gameplay/session/timer1.h"
#include "scenes/scenes.h"
#include "services/sim/simulated_services.h"
#include "storage/prefs.h"

namespace curbside::testing {

class GameplayFixture : public ::testing::Test {
 protected:
  GameplayFixture() {
    engine.trace = [this](std::string_view kind, std::string_view text) {
      trace.push_back(std::string(kind) + ": " + std::string(text));
    };
    engine.setSceneList(sceneList());
  }

  /// An ad manager with every ad loaded, as the main menu leaves it.
  AllAdsSettings& readyAds() {
    installSimulatedServices(engine, "");
    auto& ads = *buildAdManagerObject(engine).get<AllAdsSettings>();
    frames(1);
    ads.initMainMenuADs();
    seconds(1);
    return ads;
  }

  /// Loads "GamePlay" for level `level`.
  void play(int level = 4) {
    prefs().SetInt("CurrentLevel", level);
    trace.clear();
    engine.loadSceneNow("GamePlay");
  }
  /// Past the countdown: the HUD is up and the clock runs.
  void playAndStart(int level = 4) {
    play(level);
    seconds(6.1);
  }

  Prefs& prefs() { return engine.prefs(); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.frame(kFrame);
  }
  void seconds(double s) { frames(static_cast<int>(s / kFrame + 0.5)); }

  GameController& gc() { return *engine.findObjectOfType<GameController>(); }
  Timer1& clock() { return *engine.findObjectOfType<Timer1>(); }
  GameObject* car() { return engine.findWithTag("Player"); }
  GameObject& path(const std::string& p) {
    GameObject* o = engine.findPath(p);
    if (!o) throw std::runtime_error("no object at " + p);
    return *o;
  }
  template <class T>
  T& on(const std::string& p) {
    T* c = path(p).get<T>();
    if (!c) throw std::runtime_error("no component at " + p);
    return *c;
  }
  bool active(const Ref<GameObject>& o) const { return o && o->activeInHierarchy(); }
  bool active(const std::string& p) { return path(p).activeInHierarchy(); }
  std::string text(const Ref<Text>& t) const { return t ? t->text : "(none)"; }

  /// The car drives into `zone`: both sides are told, as the physics contact does.
  void enter(GameObject& zone) {
    GameObject& c = *car();
    for (auto& comp : std::vector<Component*>(componentsOf(c))) comp->onTriggerEnter(zone);
    for (auto& comp : std::vector<Component*>(componentsOf(zone))) comp->onTriggerEnter(c);
  }
  void enter(const std::string& p) { enter(path(p)); }

  bool traced(const std::string& line) const {
    return std::find(trace.begin(), trace.end(), line) != trace.end();
  }
  long count(const std::string& line) const { return std::count(trace.begin(), trace.end(), line); }

  static constexpr float kFrame = 1.0f / 60;
  std::unique_ptr<PrefBackend> store = makeMemoryPrefs();
  std::vector<std::string> trace;  // before the engine: its teardown still traces
  Engine engine{*store, makeBulletPhysics};

 private:
  static std::vector<Component*> componentsOf(GameObject& o) {
    std::vector<Component*> out;
    for (auto& c : o.components()) out.push_back(c.get());
    return out;
  }
};

}  // namespace curbside::testing
