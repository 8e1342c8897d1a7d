// Random play: the game keeps its rules under seeded random players, a run repeats from its
// seed, and each rule, once broken by a small faulty game, is reported with seed and event.
#include "app/monkey.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "engine/engine.h"
#include "engine/physics/bullet_physics.h"
#include "engine/ui/widgets.h"
#include "gameplay/game_controller.h"
#include "gameplay/session/timer1.h"

namespace curbside {
namespace {

using ::testing::HasSubstr;

MonkeyResult play(uint64_t seed, int events, GameOptions game = {}) {
  MonkeyOptions o;
  o.seed = seed;
  o.events = events;
  o.game = std::move(game);
  std::ostringstream out;
  return runMonkey(o, out);
}

std::string describe(uint64_t seed, const MonkeyResult& r) {
  return "seed " + std::to_string(seed) + ", event " + std::to_string(r.event) + " (" +
         r.eventText + "): " + r.broken;
}

// ---------------------------------------------------------------- the game under random play

TEST(Monkey, ShortRunsKeepEveryRule) {
  for (uint64_t seed : {11, 12, 13}) {
    const MonkeyResult r = play(seed, 300);
    EXPECT_TRUE(r.ok) << describe(seed, r);
    EXPECT_EQ(r.sceneLoads.count("MainMenu"), 1u) << "seed " << seed << " never got past start-up";
  }
}

class MonkeyLongRun : public ::testing::TestWithParam<uint64_t> {};

// Long enough to reach levels, pauses, time-outs, ads and restarts many times over; run under
// the sanitizers as part of the whole suite.
TEST_P(MonkeyLongRun, KeepsEveryRule) {
  const MonkeyResult r = play(GetParam(), 2000);
  EXPECT_TRUE(r.ok) << describe(GetParam(), r);
  EXPECT_EQ(r.sceneLoads.count("GamePlay"), 1u) << "never reached a level";
  EXPECT_GT(r.restarts, 0);
}

INSTANTIATE_TEST_SUITE_P(Seeds, MonkeyLongRun, ::testing::Values(1, 2, 3, 4));

TEST(Monkey, SameSeedSameRunOtherSeedOtherRun) {
  const MonkeyResult a = play(7, 200), b = play(7, 200), c = play(8, 200);
  EXPECT_EQ(a.events, 200);
  EXPECT_EQ(a.hash, b.hash);
  EXPECT_EQ(a.frames, b.frames);
  EXPECT_EQ(a.traceLines, b.traceLines);
  EXPECT_NE(a.hash, c.hash);
}

// ---------------------------------------------------------------- each rule catches its fault

/// A one-button game whose button does `fault` when tapped, after a few harmless taps.
GameOptions faultyGame(std::function<void(Engine&, int taps)> fault) {
  GameOptions o;
  o.scenes = {{"Menu", [fault](Engine& e) {
                 auto taps = std::make_shared<int>(0);
                 GameObject& canvas = e.createObject("Canvas");
                 auto& b = e.createObject("Faulty", &canvas).add<Button>();
                 b.onClick.push_back([&e, fault, taps] { fault(e, ++*taps); });
               }}};
  o.persistentObjects = [](Engine&) {};
  return o;
}

/// A level scene that holds a gameplay controller with a pause panel.
void buildLevelWithController(Engine& e, bool twoControllers) {
  GameObject& pause = e.createObject("PausePanel");
  pause.setActive(false);
  auto& gc = e.createObject("GameController").add<GameController>();
  gc.hud.pausePanel = pause;
  if (twoControllers) e.createObject("Second").add<GameController>();
}

struct FaultCase {
  const char* name;
  std::function<void(Engine&, int)> fault;
  const char* reported;
};

class MonkeyCatches : public ::testing::TestWithParam<FaultCase> {};

TEST_P(MonkeyCatches, TheBrokenRuleWithSeedAndEvent) {
  const MonkeyResult r = play(3, 400, faultyGame(GetParam().fault));
  ASSERT_FALSE(r.ok);
  EXPECT_THAT(r.broken, HasSubstr(GetParam().reported));
  EXPECT_GT(r.event, 0);
  EXPECT_THAT(r.eventText, HasSubstr("Canvas/Faulty"));

  // The command line names the seed, the event and the rule, and exits 1.
  MonkeyOptions o;
  o.seed = 3;
  o.events = 400;
  o.game = faultyGame(GetParam().fault);
  std::ostringstream out, err;
  EXPECT_EQ(runMonkeyCommand(o, out, err), 1);
  EXPECT_THAT(err.str(), HasSubstr("monkey: seed 3, event " + std::to_string(r.event)));
  EXPECT_THAT(err.str(), HasSubstr(GetParam().reported));
  EXPECT_THAT(out.str(), HasSubstr("hash "));
  // The summary counts the events played, not the ones asked for.
  EXPECT_EQ(r.events, r.event);
  EXPECT_THAT(out.str(), HasSubstr(fmt::format("seed 3, {} of 400 events,", r.event)));
}

INSTANTIATE_TEST_SUITE_P(
    Rules, MonkeyCatches,
    ::testing::Values(
        FaultCase{"UnlockFalls",
                  [](Engine& e, int taps) { e.prefs().SetInt("UnlockLevel", 10 - taps); },
                  "UnlockLevel fell from 9 to 8"},
        FaultCase{"CompletedFlagFalls",
                  [](Engine& e, int taps) { e.prefs().SetInt("Completedlevel3", taps < 3); },
                  "Completedlevel3 fell from 1 to 0"},
        FaultCase{"NegativeCoins",
                  [](Engine& e, int taps) { e.prefs().SetInt("TotalCash", 1000 - 600 * taps); },
                  "TotalCash was written -200"},
        FaultCase{"StillTimeInTheMenu",
                  [](Engine& e, int taps) { e.setTimeScale(taps < 3 ? 1.0f : 0.0f); },
                  "the time scale is 0 in scene Menu"},
        FaultCase{"SlowMotion", [](Engine& e, int) { e.setTimeScale(0.5f); },
                  "the time scale is 0.5"},
        FaultCase{"StillTimeWithNoPanelOpen",
                  [](Engine& e, int taps) {
                    if (taps == 2) e.build([&e] { buildLevelWithController(e, false); });
                    if (taps == 3) e.setTimeScale(0);
                  },
                  "with no pause, settings, out-of-time or extra-time panel open"},
        FaultCase{"TwoControllers",
                  [](Engine& e, int taps) {
                    if (taps == 2) e.build([&e] { buildLevelWithController(e, true); });
                  },
                  "2 gameplay controllers"},
        FaultCase{"Throws",
                  [](Engine&, int taps) {
                    if (taps == 4) throw std::runtime_error("boom");
                  },
                  "the game threw: boom"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MonkeyRules, StillTimeIsFineWhileAPanelIsOpen) {
  auto store = makeMemoryPrefs();
  Engine e(*store, makeBulletPhysics);
  e.build([&e] { buildLevelWithController(e, false); });
  e.frame(1.0f / 60);
  MonkeyRules rules(*store);
  e.setTimeScale(0);
  e.find("GameController")->get<GameController>()->hud.pausePanel->setActive(true);
  rules.afterFrame(e);
  EXPECT_EQ(rules.takeBroken(), "");
  e.find("PausePanel")->setActive(false);
  rules.afterFrame(e);
  EXPECT_THAT(rules.takeBroken(), HasSubstr("time scale is 0"));
}

TEST(MonkeyRules, ProgressStartsFromTheStoreAndOtherKeysMayFall) {
  auto store = makeMemoryPrefs();
  ASSERT_TRUE(store->write("UnlockLevel", 6).stored);
  MonkeyRules rules(*store);
  rules.onWrite("CurrentLevel=2");
  rules.onWrite("CurrentLevel=1");
  rules.onWrite("TotalCash=0");
  rules.onWrite("UnlockLevel=6");
  EXPECT_EQ(rules.takeBroken(), "");
  rules.onWrite("UnlockLevel=5");
  EXPECT_EQ(rules.takeBroken(), "UnlockLevel fell from 6 to 5");
}

/// Holds a reference, as the controller's fields do.
class Holder : public Component {
  CURBSIDE_COMPONENT(Holder)
 public:
  Ref<GameObject> target;
  Ref<Text> label;
  void reflect(Reflector& r) override {
    r.field("target", target);
    r.field("label", label);
  }
};

TEST(MonkeyRules, ReferencesNameObjectsOfTheRunningScene) {
  auto store = makeMemoryPrefs();
  // One run under both engines: a handle of another run would read empty instead.
  auto run = std::make_shared<RunState>();
  Engine other(*store, makeBulletPhysics, run);
  GameObject& elsewhere = other.createObject("Elsewhere");
  Engine e(*store, makeBulletPhysics, run);
  Holder& h = e.createObject("Holder").add<Holder>();
  GameObject& here = e.createObject("Here");
  h.label = here.add<Text>();
  h.target = here;
  MonkeyRules rules(*store);
  // Components other than the controller are looked at every few frames.
  auto someFrames = [&] {
    for (int i = 0; i < 10; ++i) rules.afterFrame(e);
  };
  someFrames();
  EXPECT_EQ(rules.takeBroken(), "");

  e.destroy(here);
  e.frame(1.0f / 60);
  someFrames();
  EXPECT_EQ(rules.takeBroken(), "") << "a reference to a destroyed object reads as empty";

  h.target = elsewhere;
  someFrames();
  EXPECT_THAT(rules.takeBroken(), HasSubstr("field target names Elsewhere"));
}

}  // namespace
}  // namespace curbside
