// The "GamePlay" scene's assembly: every reference the editor would set is set, and every
// control does something.
#include <gtest/gtest.h>

#include "engine/ui/refs.h"
#include "gameplay/hud/fill_over_time.h"
#include "gameplay/hud/out_of_time.h"
#include "gameplay/session/car_shooting.h"
#include "scenes/gameplay_fixture.h"

namespace curbside {
namespace {

using testing::GameplayFixture;

/// Names the reference fields of a component that are empty.
class EmptyReferences : public Reflector {
 public:
  // Names come in the order reflect() visits the fields, and a list with two null entries names
  // itself twice. The tests compare the whole vector, so both order and repeats count.
  std::vector<std::string> empty;
  void field(const char* name, Ref<GameObject>& v) override { check(name, v.get()); }
  void field(const char* name, std::vector<Ref<GameObject>>& v) override {
    // A list with no entries would pass the loop below unnoticed, so it is reported here under its
    // own name.
    if (v.empty()) empty.push_back(name);
    for (auto& r : v) check(name, r.get());
  }
  void componentField(const char* name, Component* c) override { check(name, c); }
  void componentListField(const char* name, std::vector<Component*> list) override {
    if (list.empty()) empty.push_back(name);
    for (auto* c : list) check(name, c);
  }
  bool wantsComponentLists() const override { return true; }

 private:
  // Only null or not matters here, so a plain pointer lets objects and components share one check.
  void check(const char* name, const void* p) {
    if (!p) empty.push_back(name);
  }
};

std::vector<std::string> emptyReferences(Component& c) {
  // A fresh collector for each call, so names found in one component never turn up in the result
  // for another.
  EmptyReferences r;
  c.reflect(r);
  return r.empty;
}

class GameplaySceneTest : public GameplayFixture {};

TEST_F(GameplaySceneTest, EveryEditorReferenceIsSet) {
  playAndStart(4);
  using List = std::vector<std::string>;
  EXPECT_EQ(emptyReferences(gc()), List{});
  EXPECT_EQ(emptyReferences(clock()), List{});
  // The comparison is exact: the test fails if another field is empty, and also if gameController
  // is already filled at this point.
  EXPECT_EQ(emptyReferences(on<OutOfTime>("Canvas/OutOfTimePanel")), List{"gameController"});
  EXPECT_EQ(emptyReferences(on<FillOverTime>("Canvas/OutOfTimePanel")), List{});
  EXPECT_EQ(emptyReferences(*car()->get<LevelFail>()), List{});
  Respawn& respawn = on<Respawn>("Canvas/RespawnPanel");
  // The extra parentheses keep the macro from splitting the braced list at its comma.
  EXPECT_EQ(emptyReferences(respawn), (List{"Newplayer", "gameController"}));  // set when used
  EXPECT_EQ(emptyReferences(on<RefillTank>("Canvas/RefuelPanel")), List{"gameController"});

  // Levels count from 0, so 40 entries serve levels 0 to 39; level 4 is the object named Level05.
  EXPECT_EQ(gc().Levels.size(), 40u);
  EXPECT_EQ(gc().Levels_SpawnPoints.size(), 40u);
  EXPECT_EQ(clock().trainigMode_Time.size(), 40u);
  EXPECT_EQ(gc().hud.counterTexts.size(), 4u);
  EXPECT_EQ(gc().race_countdown.size(), 4u);
  EXPECT_EQ(gc().hud.controllerbtns.size(), 4u);
  EXPECT_EQ(respawn.player.size(), gc().player.size());
  // The respawn point is the checkpoint marker, and the car reset finds it by its tag.
  EXPECT_EQ(respawn.RespawnPosition.get(), gc().newTransform.get());
  EXPECT_EQ(engine.findWithTag("Point"), gc().newTransform.get());
  EXPECT_EQ(car()->get<LevelFail>()->spawnPoint.get(), gc().newTransform.get());
}

TEST_F(GameplaySceneTest, EveryControlIsWired) {
  play(4);
  std::vector<std::string> idle;
  // The walk does not ask whether an object is active, so the buttons of panels that are still
  // closed are checked too.
  std::function<void(GameObject&)> walk = [&](GameObject& o) {
    if (auto* b = o.get<Button>())
      if (b->onClick.empty() && b->onDown.empty()) idle.push_back(o.path());
    // A slider the player cannot move may go without a handler, since it only shows a value.
    if (auto* s = o.get<Slider>())
      if (s->onValueChanged.empty() && s->interactable) idle.push_back(o.path());
    for (auto& child : o.children()) walk(*child);
  };
  walk(path("Canvas"));
  // Comparing paths instead of a count makes a failure print which controls do nothing.
  EXPECT_EQ(idle, std::vector<std::string>{});
}

TEST_F(GameplaySceneTest, TheGraphicsRowFlipsTheKeptQualityAndSaysWhich) {
  prefs().SetInt("GraphicsQuality", 0);  // kept from an earlier session
  playAndStart(4);
  path("Canvas/HUD/Settings").get<Button>()->click();
  Button& row = *path("Canvas/SettingsPanel/GraphicsQuality").get<Button>();
  EXPECT_EQ(row.label, "GRAPHICS: LOW");
  // Starting from 0, the first click must keep 1 and the second must bring back 0, so both
  // directions of the flip are seen.
  for (const auto& [kept, label] :
       {std::pair{1, "GRAPHICS: HIGH"}, std::pair{0, "GRAPHICS: LOW"}}) {
    row.click();
    // The fallback of -1 keeps a missing key from passing as the kept value 0.
    EXPECT_EQ(prefs().GetInt("GraphicsQuality", -1), kept);
    EXPECT_EQ(row.label, label);
  }
  EXPECT_TRUE(active(gc().hud.settingPanel)) << "the panel stays up for more settings";
}

TEST_F(GameplaySceneTest, ButtonsReachTheirOperations) {
  playAndStart(4);
  path("Canvas/HUD/Pause").get<Button>()->click();
  EXPECT_TRUE(active(gc().hud.pausePanel));
  path("Canvas/PausePanel/Resume").get<Button>()->click();
  EXPECT_FALSE(active(gc().hud.pausePanel));

  path("Canvas/HUD/Settings").get<Button>()->click();
  path("Canvas/SettingsPanel/Music").get<Slider>()->slide(0.25f);
  EXPECT_FLOAT_EQ(prefs().GetFloat("Volume", 1), 0.25f);
  path("Canvas/SettingsPanel/Wheel").get<Button>()->click();
  EXPECT_EQ(prefs().GetInt("control"), 2);
  EXPECT_FALSE(active(gc().hud.settingPanel));
  // The scheme is set on the class and not on one car, so the Wheel choice would otherwise outlast
  // this scene. It goes back to Buttons before the pedals are tried.
  VehicleController::setControlScheme(ControlScheme::Buttons);

  // The brake pedal brakes the car the player drives; the fire button drives its weapon.
  Button& brake = *path("Canvas/Controls/Brake").get<Button>();
  show(Ref<GameObject>(brake.gameObject()));
  brake.press();
  // Braking shows as drag on the car's body: 3 while the pedal is held, 0 once it is let go.
  EXPECT_FLOAT_EQ(car()->get<Rigidbody>()->drag, 3);
  brake.release();
  EXPECT_FLOAT_EQ(car()->get<Rigidbody>()->drag, 0);
  // The pickup comes before the fire button is tried. enter() only delivers the trigger calls; the
  // car itself does not move.
  enter("Level05/GunPickups/GunPickup1");
  Button& fire = *path("Canvas/Controls/Fire").get<Button>();
  fire.press();
  EXPECT_TRUE(gc().carShooting->isShooting);
  fire.release();
  EXPECT_FALSE(gc().carShooting->isShooting);

  // The warning is shown by hand, so the test reaches its Refuel button without draining the tank.
  show(gc().hud.lowFueltext);
  path("Canvas/HUD/LowFuel/Refuel").get<Button>()->click();
  EXPECT_TRUE(active("Canvas/RefuelPanel"));
}

}  // namespace
}  // namespace curbside
