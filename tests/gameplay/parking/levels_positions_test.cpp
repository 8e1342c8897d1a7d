/*
 * Checks that the saved mode, level and car decide which layout stays visible and where the car
 * starts. Each test writes the prefs first, because build() creates the scene and runs the frame
 * after which the result is read. The prefs store outlives a scene, so a test that builds twice
 * destroys all roots in between and changes only the keys that should differ.
 */
#include "gameplay/parking/levels_positions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/physics/bullet_physics.h"
#include "storage/prefs.h"

namespace curbside {
namespace {

/// Three layouts per mode (all shown), a start position for each, and two cars at the origin.
class LevelsPositionsTest : public ::testing::Test {
 protected:
  LevelsPositionsTest() {
    // Every engine message becomes one "kind: text" line, the form in which the warning is
    // searched for later.
    engine.trace = [this](std::string_view kind, std::string_view text) {
      trace.push_back(std::string(kind) + ": " + std::string(text));
    };
  }

  void build() {
    engine.build([this] {
      auto& lp = engine.createObject("LevelsPositions").add<levels_positions>();
      // Pointers to the component's members let one loop fill the lists of all three modes by
      // index.
      std::vector<Ref<GameObject>>* layouts[] = {&lp.levelsMode1, &lp.levelsMode2, &lp.levelsMode3};
      std::vector<Ref<GameObject>>* starts[] = {&lp.startpositionsM1, &lp.startpositionsM2,
                                                &lp.startpositionsM3};
      for (int m = 0; m < 3; ++m)
        for (int i = 0; i < 3; ++i) {
          layouts[m]->push_back(engine.createObject(name("Layout", m, i)));
          GameObject& s = engine.createObject(name("Start", m, i));
          // Each start has its own place and none lies at the origin, where the cars begin. The
          // last start of mode 3 is at (30, 0, 2) with a yaw of 90 degrees, so a wrong mode or
          // level shows in the car's position.
          s.localPosition = {10.0f * (m + 1), 0, static_cast<float>(i)};
          s.localRotation = eulerDeg(0, 30.0f * (i + 1), 0);
          starts[m]->push_back(s);
        }
      for (int c = 0; c < 2; ++c) lp.Cars.push_back(engine.createObject(name("Car", 0, c)));
      positions = lp;
    });
    engine.frame(1.0f / 60);
  }
  // The mode is zero-based here but one-based in the name: name("Start", 2, 1) gives "Start3_1".
  static std::string name(const char* kind, int mode, int i) {
    return std::string(kind) + std::to_string(mode + 1) + "_" + std::to_string(i);
  }
  std::vector<bool> shown(const std::vector<Ref<GameObject>>& list) const {
    std::vector<bool> out;
    for (auto& o : list) out.push_back(o->activeSelf());
    return out;
  }
  GameObject& car(int i) { return *positions->Cars[i]; }

  // Declared before the engine, like the trace, because the engine is built on this store and its
  // callback writes to the trace. Members are destroyed in reverse order, so both outlive the
  // engine.
  std::unique_ptr<PrefBackend> store = makeMemoryPrefs();
  std::vector<std::string> trace;
  Engine engine{*store, makeBulletPhysics};
  Ref<levels_positions> positions;
  const std::vector<bool> all{true, true, true};
};

TEST_F(LevelsPositionsTest, WithoutAModeNothingChanges) {
  // The missing key has to come first: the store is shared by all passes, so once Mode is written
  // it stays.
  for (int mode : {-1, 0, 4}) {  // -1: the key is missing
    SCOPED_TRACE(mode);
    if (mode >= 0) engine.prefs().SetInt("Mode", mode);
    // A level for mode 1 is set on purpose; if one of these modes were treated as mode 1, layouts
    // 0 and 2 would be hidden.
    engine.prefs().SetInt("M1LevelNbr", 1);
    build();
    EXPECT_EQ(shown(positions->levelsMode1), all);
    EXPECT_EQ(shown(positions->levelsMode2), all);
    EXPECT_EQ(shown(positions->levelsMode3), all);
    EXPECT_EQ(car(0).position(), Vec3(0, 0, 0));
    for (auto& root : engine.roots()) engine.destroy(*root);
    engine.frame(1.0f / 60);
  }
}

TEST_F(LevelsPositionsTest, MissingLevelKeyShowsTheFirstLayoutAndStartsThere) {
  engine.prefs().SetInt("Mode", 2);
  build();
  EXPECT_EQ(shown(positions->levelsMode2), (std::vector<bool>{true, false, false}));
  EXPECT_EQ(shown(positions->levelsMode1), all);  // other modes are left as they are
  EXPECT_EQ(shown(positions->levelsMode3), all);
  GameObject& start = *positions->startpositionsM2[0];
  EXPECT_EQ(car(0).position(), start.position());
  // The first start has a yaw of 30 * (0 + 1) = 30 degrees.
  EXPECT_NEAR(car(0).eulerAngles().y, 30, 1e-3);
  EXPECT_EQ(car(1).position(), Vec3(0, 0, 0));
}

TEST_F(LevelsPositionsTest, TheSelectedCarGoesToTheLayoutOfTheLevelKey) {
  engine.prefs().SetInt("Mode", 3);
  // Level keys count from 0, so 2 selects the third layout and the start whose yaw is 30 * (2 + 1)
  // = 90 degrees.
  engine.prefs().SetInt("M3LevelNbr", 2);
  engine.prefs().SetInt("SelectedCar", 1);
  build();
  EXPECT_EQ(shown(positions->levelsMode3), (std::vector<bool>{false, false, true}));
  EXPECT_EQ(car(1).position(), positions->startpositionsM3[2]->position());
  EXPECT_NEAR(car(1).eulerAngles().y, 90, 1e-3);
  EXPECT_EQ(car(0).position(), Vec3(0, 0, 0));
}

TEST_F(LevelsPositionsTest, KeysBeyondTheListsHideEveryLayoutAndLeaveTheCarWithAWarning) {
  engine.prefs().SetInt("Mode", 1);
  // One past the last index, since the three layouts are numbered 0 to 2.
  engine.prefs().SetInt("M1LevelNbr", 3);
  build();
  EXPECT_EQ(shown(positions->levelsMode1), (std::vector<bool>{false, false, false}));
  EXPECT_EQ(car(0).position(), Vec3(0, 0, 0));
  EXPECT_NE(
      std::find_if(trace.begin(), trace.end(),
                   [](const std::string& l) { return l.rfind("warn: levels_positions", 0) == 0; }),
      trace.end());

  // A car number past the list is skipped the same way.
  for (auto& root : engine.roots()) engine.destroy(*root);
  engine.frame(1.0f / 60);
  // Mode is still 1 from the first half. With the level valid again, only the car number is out of
  // range, and the layout must still be chosen.
  engine.prefs().SetInt("M1LevelNbr", 0);
  engine.prefs().SetInt("SelectedCar", 5);
  build();
  EXPECT_EQ(shown(positions->levelsMode1), (std::vector<bool>{true, false, false}));
  EXPECT_EQ(car(0).position(), Vec3(0, 0, 0));
}

}  // namespace
}  // namespace curbside
