/*
 * Drives a real engine with a fixed frame time and checks what its objects did and in which order.
 * Small components count their callbacks or write lines to a shared probe log, which the fixture
 * clears before its tests; a test builds a scene, runs frames, then compares counts or the whole
 * log. Later tests cover the frame in which a scene is left, where a kept object goes on while the
 * others fall silent, and the per-engine services that are dropped while the clock still works.
 */
#include "engine/engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/physics/bullet_physics.h"
#include "engine/probe.h"

namespace curbside {
namespace {

using testing::Probe;
using testing::probeLog;

constexpr float kFrame = 1.0f / 60.0f;

// Records how many children its object has at the moment of creation. `seen` must be set before
// `awake` runs, which holds in a template because creation waits until the whole tree is built.
struct Watcher : Component {
  CURBSIDE_COMPONENT(Watcher)
  std::vector<std::string>* seen = nullptr;
  void awake() override { seen->push_back(std::to_string(gameObject().childCount())); }
};

// Starts a fresh endless routine on each enabling and relies on deactivation to stop the old one;
// were that left running, two routines would count into `resumed` after a second activation.
struct Waiter : Component {
  CURBSIDE_COMPONENT(Waiter)
  int resumed = 0;
  Routine run() {
    for (;;) {
      co_await waitSeconds(0.1);
      ++resumed;
    }
  }
  void onEnable() override { startRoutine(run()); }
};

// Puts a delayed call, a repeating call and a routine wait on the same clock, beside a plain frame
// counter, so one test can compare what a stopped clock holds back with what goes on.
struct Timed : Component {
  CURBSIDE_COMPONENT(Timed)
  int delayed = 0, repeated = 0, waited = 0, frames = 0;
  void Delayed() { ++delayed; }
  void Repeated() { ++repeated; }
  void reflect(Reflector& r) override {
    r.op("Delayed", this, &Timed::Delayed);
    r.op("Repeated", this, &Timed::Repeated);
  }
  Routine wait() {
    co_await waitSeconds(0.5);
    ++waited;
  }
  void start() override {
    invoke("Delayed", 0.5f);
    invokeRepeating("Repeated", 0.1f, 0.1f);
    startRoutine(wait());
  }
  void update() override { ++frames; }
};

// Stops the component's routines from inside one of them. A coroutine gives up control only where
// it waits, so the count after the stop still happens and the third is not reached: `steps` ends
// at 2.
struct Self : Component {
  CURBSIDE_COMPONENT(Self)
  int steps = 0;
  Routine run() {
    co_await waitSeconds(0.05);
    ++steps;
    stopAllRoutines();
    ++steps;  // runs: the routine ends at its next wait
    co_await waitSeconds(0.05);
    ++steps;
  }
  void start() override { startRoutine(run()); }
};

struct Stepper : Component {
  CURBSIDE_COMPONENT(Stepper)
  int steps = 0;
  void fixedUpdate() override { ++steps; }
};

/// Notes each callback it gets that a frame can run: its step, physics step, frame and late
/// update, a routine that resumes every frame and a call that repeats every frame. With
/// `asks` (`asksOnStart`) set, its frame update (started step) asks for a load of "Next".
struct Acting : Component {
  CURBSIDE_COMPONENT(Acting)
  std::string id;
  bool asks = false, asksOnStart = false;
  explicit Acting(std::string id_ = "") : id(std::move(id_)) {}
  Routine everyFrame() {
    for (;;) {
      co_await nextFrame();
      note("routine");
    }
  }
  void Repeated() { note("call"); }
  void reflect(Reflector& r) override { r.op("Repeated", this, &Acting::Repeated); }
  void start() override {
    // The ask comes before the note, so a `started` line from an asker shows that its step runs to
    // the end after asking.
    if (asksOnStart) engine().loadScene("Next");
    note("started");
    startRoutine(everyFrame());
    invokeRepeating("Repeated", 0, 0.001f);
  }
  void fixedUpdate() override { note("physics"); }
  void update() override {
    if (asks) engine().loadScene("Next");
    note("frame");
  }
  void lateUpdate() override { note("late"); }
  void note(const char* what) { probeLog().push_back(id + ":" + what); }
};

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override { probeLog().clear(); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.frame(kFrame);
  }
  /// Log lines without the per-frame ones.
  std::vector<std::string> lifecycle() const {
    std::vector<std::string> out;
    for (auto& l : probeLog())
      if (l.find(":frame") == std::string::npos) out.push_back(l);
    return out;
  }
  std::unique_ptr<PrefBackend> store = makeMemoryPrefs();
  Engine engine{*store, makeBulletPhysics};
};

// `loadSceneNow` runs the builder at once, creating and enabling objects in build order. The
// started steps wait for the first frame, where both run before either update.
TEST_F(EngineTest, SceneBuildCreatesEveryObjectBeforeAnyStartsThenUpdates) {
  engine.setSceneList({{"A", [](Engine& e) {
                          auto& root = e.createObject("root");
                          root.add<Probe>("a");
                          e.createObject("child", &root).add<Probe>("b");
                        }}});
  engine.loadSceneNow("A");
  EXPECT_EQ(lifecycle(),
            (std::vector<std::string>{"a:created", "a:enabled", "b:created", "b:enabled"}));
  frames(1);
  EXPECT_EQ(probeLog(),
            (std::vector<std::string>{"a:created", "a:enabled", "b:created", "b:enabled",
                                      "a:started", "b:started", "a:frame", "b:frame"}));
}

// The watcher is added before the wheel exists, so a count of 1 proves that its creation step was
// held back until the template function had returned.
TEST_F(EngineTest, TemplateCopyBeginsOnlyWhenTheWholeTreeIsBuilt) {
  std::vector<std::string> seenChildren;
  Template t = [&](GameObject& root) {
    root.name = "car";
    root.add<Watcher>().seen = &seenChildren;
    engine.createObject("wheel", &root).add<Probe>("wheel");
  };
  GameObject& a = engine.instantiate(t, {1, 2, 3}, Quat{1, 0, 0, 0});
  engine.instantiate(t, {0, 0, 0}, Quat{1, 0, 0, 0});
  EXPECT_EQ(seenChildren, (std::vector<std::string>{"1", "1"}));  // children already there
  EXPECT_EQ(a.position(), Vec3(1, 2, 3));
  EXPECT_EQ(lifecycle(), (std::vector<std::string>{"wheel:created", "wheel:enabled",
                                                   "wheel:created", "wheel:enabled"}));
}

TEST_F(EngineTest, ActivationCreatesOnceEnablesEachTimeAndStopsRoutines) {
  GameObject* obj = nullptr;
  Waiter* waiter = nullptr;
  engine.build([&] {
    obj = &engine.createObject("o");
    obj->add<Probe>("p");
    waiter = &obj->add<Waiter>();
    obj->setActive(false);
  });
  EXPECT_TRUE(lifecycle().empty());  // never active yet: not created
  obj->setActive(true);
  obj->setActive(false);
  obj->setActive(true);
  EXPECT_EQ(lifecycle(),
            (std::vector<std::string>{"p:created", "p:enabled", "p:disabled", "p:enabled"}));
  frames(30);
  int before = waiter->resumed;
  EXPECT_GT(before, 0);
  obj->setActive(false);
  // Two routines were started, one per activation. The first was freed during the 30 frames, so
  // just the second is left to be marked here.
  EXPECT_EQ(engine.pendingScheduled(), 1u);  // marked, freed at the next pass
  frames(30);
  EXPECT_EQ(waiter->resumed, before);
  EXPECT_EQ(engine.pendingScheduled(), 0u);
}

TEST_F(EngineTest, TimeScaleZeroFreezesWaitsDelayedAndRepeatingCalls) {
  Timed* t = nullptr;
  engine.build([&] { t = &engine.createObject("t").add<Timed>(); });
  frames(1);  // started
  engine.setTimeScale(0);
  frames(120);
  EXPECT_EQ(t->delayed + t->repeated + t->waited, 0);
  EXPECT_EQ(t->frames, 121);  // frame updates still run, with zero frame time
  EXPECT_EQ(engine.time().deltaTime, 0.0f);
  engine.setTimeScale(1);
  frames(31);  // a little over 0.5 s
  EXPECT_EQ(t->delayed, 1);
  EXPECT_EQ(t->waited, 1);
  // 31 frames are about 0.517 s, which covers the repeats at 0.1, 0.2, 0.3, 0.4 and 0.5 s but not
  // one at 0.6 s.
  EXPECT_EQ(t->repeated, 5);
}

// 100 calls with a period of 0.001 s account for 0.1 s, while 100 frames move the clock by about
// 1.67 s. The call is long overdue by then, so being due can't be the sole condition for running
// it: at time scale 0 it has to wait all the same, and afterwards one frame gives one call, not a
// burst to catch up.
TEST_F(EngineTest, RepeatingCallShorterThanAFrameRunsOncePerFrame) {
  Probe* p = nullptr;
  engine.build([&] { p = &engine.createObject("o").add<Probe>(); });
  p->invokeRepeating("Tick", 0.001f, 0.001f);
  frames(100);
  EXPECT_EQ(p->ticks, 100);
  engine.setTimeScale(0);  // far behind the clock by now, yet it must stand still
  frames(50);
  EXPECT_EQ(p->ticks, 100);
  engine.setTimeScale(1);
  frames(1);
  EXPECT_EQ(p->ticks, 101);
  p->cancelInvoke("Tick");
  frames(10);
  EXPECT_EQ(p->ticks, 101);
  EXPECT_FALSE(p->isInvoking("Tick"));
}

// Two requests for the same scene must end in one build. The held background load keeps the
// immediate one waiting although that was asked for first; after the release, a single build
// serves both.
TEST_F(EngineTest, ImmediateLoadWaitsBehindAHeldBackgroundLoadOfTheSameScene) {
  int builds = 0;
  engine.setSceneList(
      {{"Menu", [](Engine& e) { e.createObject("menu"); }}, {"Play", [&](Engine& e) {
                                                               ++builds;
                                                               e.createObject("level");
                                                             }}});
  engine.loadSceneNow("Menu");
  engine.loadScene("Play");  // asked for first, in the same frame as the held load
  auto async = engine.loadSceneAsync("Play");
  async->allowSceneActivation = false;
  frames(10);
  EXPECT_FLOAT_EQ(async->progress(), 0.9f);  // held at 0.9
  EXPECT_FALSE(async->isDone());
  EXPECT_NE(engine.find("menu"), nullptr);  // the immediate load waits in the queue
  async->allowSceneActivation = true;
  frames(10);
  EXPECT_EQ(builds, 1);
  EXPECT_TRUE(async->isDone());
  EXPECT_EQ(engine.activeSceneName(), "Play");
  EXPECT_EQ(engine.roots().size(), 1u);
  EXPECT_EQ(engine.find("menu"), nullptr);
}

// With nothing held, the immediate load doesn't leave the background one to run later: its handle
// reads done and the scene was built a single time.
TEST_F(EngineTest, ImmediateLoadEndsAnUnheldBackgroundLoadOfTheSameScene) {
  int builds = 0;
  engine.setSceneList({{"Menu", [](Engine&) {}}, {"Play", [&](Engine&) { ++builds; }}});
  engine.loadSceneNow("Menu");
  auto async = engine.loadSceneAsync("Play");
  engine.loadScene("Play");
  frames(10);
  EXPECT_EQ(builds, 1);
  EXPECT_TRUE(async->isDone());
}

TEST_F(EngineTest, BackgroundLoadFinishesOnceReleased) {
  engine.setSceneList({{"Menu", [](Engine& e) { e.createObject("menu"); }},
                       {"Play", [](Engine& e) { e.createObject("level"); }}});
  engine.loadSceneNow("Menu");
  auto async = engine.loadSceneAsync("Play");
  async->allowSceneActivation = false;
  frames(5);
  EXPECT_NE(engine.find("menu"), nullptr);
  async->allowSceneActivation = true;
  frames(1);
  EXPECT_TRUE(async->isDone());
  EXPECT_NE(engine.find("level"), nullptr);
}

TEST_F(EngineTest, KeptObjectsSurviveLoadsAndOthersGo) {
  engine.setSceneList({{"A",
                        [](Engine& e) {
                          e.createObject("scenery").add<Probe>("scenery");
                          auto& kept = e.createObject("manager");
                          kept.add<Probe>("manager");
                          e.keepAcrossLoads(kept);
                        }},
                       {"B", [](Engine&) {}}});
  engine.loadSceneNow("A");
  Ref<GameObject> scenery = engine.find("scenery");
  engine.loadScene("B");
  frames(1);
  EXPECT_FALSE(scenery);
  EXPECT_NE(engine.find("manager"), nullptr);
  engine.loadScene("A");  // a second copy arrives; both live unless the copy removes itself
  frames(1);
  // The kept manager, the new scenery and the new manager make 3; none of them was given a tag of
  // its own.
  EXPECT_EQ(engine.findAllWithTag("Untagged").size(), 3u);
}

TEST_F(EngineTest, LookupsSkipInactiveObjects) {
  engine.build([&] {
    auto& a = engine.createObject("a");
    a.tag = "Player";
    a.add<Probe>();
    auto& parent = engine.createObject("parent");
    auto& child = engine.createObject("child", &parent);
    child.tag = "Point";
    child.add<Probe>("child");
    // The child stays switched on itself and is hidden through its parent alone, so lookups have
    // to respect the state of the whole chain.
    parent.setActive(false);
    a.setActive(false);
  });
  EXPECT_EQ(engine.findObjectOfType<Probe>(), nullptr);
  EXPECT_EQ(engine.findWithTag("Point"), nullptr);
  EXPECT_EQ(engine.find("child"), nullptr);
  EXPECT_EQ(engine.find("parent/child"), nullptr);
  EXPECT_NE(engine.findPath("parent/child"), nullptr);  // the runner's clicks see it
  engine.findPath("parent")->setActive(true);
  ASSERT_NE(engine.findObjectOfType<Probe>(), nullptr);
  EXPECT_EQ(engine.findObjectOfType<Probe>()->id, "child");
  EXPECT_NE(engine.findComponentByClass("Probe"), nullptr);
}

TEST_F(EngineTest, DestroyedObjectsHandleReadsEmptyAfterTheFrame) {
  GameObject* obj = nullptr;
  engine.build([&] {
    obj = &engine.createObject("car");
    obj->add<Probe>("car");
    engine.createObject("wheel", obj);
  });
  Ref<GameObject> ref(obj);
  Ref<Probe> probe(obj->get<Probe>());
  // The child gets a handle of its own because destroying the parent has to take the subtree with
  // it.
  Ref<GameObject> wheel(obj->child(0));
  engine.destroy(*obj);
  EXPECT_TRUE(ref);                                      // still there until the frame ends
  EXPECT_EQ(engine.findObjectOfType<Probe>(), nullptr);  // but no longer found
  frames(1);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(probe);
  EXPECT_FALSE(wheel);
  EXPECT_EQ(ref.get(), nullptr);
  auto log = lifecycle();
  EXPECT_EQ(log.back(), "car:destroyed");
}

TEST_F(EngineTest, StopAllRoutinesFromInsideARoutineStopsItAtItsNextWait) {
  Self* s = nullptr;
  engine.build([&] { s = &engine.createObject("s").add<Self>(); });
  frames(30);
  EXPECT_EQ(s->steps, 2);
}

TEST_F(EngineTest, PhysicsStepsFollowGameTime) {
  Stepper* s = nullptr;
  engine.build([&] { s = &engine.createObject("s").add<Stepper>(); });
  frames(61);  // 1 s after the started frame: 50 steps of 0.02 s
  EXPECT_NEAR(s->steps, 50, 1);
  engine.setTimeScale(0);
  int before = s->steps;
  frames(60);
  EXPECT_EQ(s->steps, before);
}

TEST_F(EngineTest, PostedTasksRunOnTheMainLoop) {
  int ran = 0;
  std::thread other([&] { engine.post([&] { ++ran; }); });
  // Joining first makes sure the task has been posted, so `ran` being 0 shows that posting doesn't
  // run it on the calling thread.
  other.join();
  EXPECT_EQ(ran, 0);
  frames(1);
  EXPECT_EQ(ran, 1);
}

// ---------------------------------------------------------------- leaving a scene

/// What each probe did in the frame run by `step`.
std::vector<std::string> actedDuring(const std::function<void()>& step) {
  // Drops what earlier frames logged, the started lines of the setup among them, so the result
  // holds the lines of this step alone.
  probeLog().clear();
  step();
  return probeLog();
}

// Puts the asker between two others, so a test can tell objects already updated from those still
// to come. The manager is made last and kept across loads; it shows what goes on while the rest is
// held.
class LeavingScene : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine.setSceneList({{"Here",
                          [this](Engine& e) {
                            e.createObject("first").add<Acting>("first");
                            asker = &e.createObject("asker").add<Acting>("asker");
                            e.createObject("last").add<Acting>("last");
                            GameObject& kept = e.createObject("manager");
                            kept.add<Acting>("manager");
                            e.keepAcrossLoads(kept);
                          }},
                         {"Next", [](Engine&) {}}});
    engine.loadSceneNow("Here");
    engine.frame(kPhysicsStep);  // every probe has started
  }
  // One physics step a frame, so every kind of callback is due in every frame.
  static constexpr float kPhysicsStep = 0.02f;
  Acting* asker = nullptr;
};

// Updates run in build order: `first` has had its turn when the ask comes, and the asker finishes
// its own update because `loadScene` returns to it. `last` gets no update, and no routine,
// repeating call or late update of the old scene follows, not even for the two that did update.
// The new scene is active by the end of the same frame.
TEST_F(LeavingScene, NothingOfItActsAfterTheLoadIsAskedForInAFrame) {
  asker->asks = true;
  const auto acted = actedDuring([&] { engine.frame(kPhysicsStep); });
  // Before the ask: every physics step, and the updates of those ahead of the asker.
  EXPECT_EQ(acted, (std::vector<std::string>{"first:physics", "asker:physics", "last:physics",
                                             "manager:physics", "first:frame", "asker:frame",
                                             "manager:frame", "manager:routine", "manager:call",
                                             "manager:late"}));
  EXPECT_EQ(engine.activeSceneName(), "Next");
}

// `new` logs its start and nothing more: the routine and the repeating call it sets up there
// belong to a scene already being left. The older objects don't even get their physics step,
// unlike when the ask comes from an update.
TEST_F(LeavingScene, AskedForBetweenFramesOnlyTheStartedStepsAndTheKeptObjectsAct) {
  // A tap between frames: what the frame before built still starts, then the scene is held.
  engine.build([&] { engine.createObject("new").add<Acting>("new"); });
  engine.loadScene("Next");
  const auto acted = actedDuring([&] { engine.frame(kPhysicsStep); });
  EXPECT_EQ(acted, (std::vector<std::string>{"new:started", "manager:physics", "manager:frame",
                                             "manager:routine", "manager:call", "manager:late"}));
}

TEST_F(LeavingScene, AStartedStepThatAsksHoldsTheStartedStepsAfterIt) {
  engine.build([&] {
    engine.createObject("asking").add<Acting>("asking").asksOnStart = true;
    engine.createObject("after").add<Acting>("after");
  });
  const auto acted = actedDuring([&] { engine.frame(kPhysicsStep); });
  EXPECT_EQ(acted.front(), "asking:started");
  EXPECT_EQ(std::count(acted.begin(), acted.end(), "after:started"), 0);
  EXPECT_EQ(engine.activeSceneName(), "Next");
}

// Asking for a load silences the scene only when that load can go ahead. Here it waits behind the
// held one, possibly for many frames, and a silenced scene would stand still for as long.
TEST_F(LeavingScene, ItGoesOnWhileTheLoadWaitsBehindAHeldBackgroundLoad) {
  auto held = engine.loadSceneAsync("Next");
  held->allowSceneActivation = false;
  engine.loadScene("Next");
  const auto acted = actedDuring([&] { engine.frame(kPhysicsStep); });
  EXPECT_EQ(std::count(acted.begin(), acted.end(), "last:frame"), 1);
  EXPECT_EQ(std::count(acted.begin(), acted.end(), "last:late"), 1);
  EXPECT_EQ(engine.activeSceneName(), "Here");
}

TEST_F(LeavingScene, AnUnknownSceneIsAnErrorAndHoldsNothingStill) {
  std::vector<std::string> errors;
  // Keeps the error lines alone; the comparison with a one-element list below also shows that the
  // failed load is reported once.
  engine.trace = [&](std::string_view kind, std::string_view text) {
    if (kind == "error") errors.emplace_back(text);
  };
  engine.loadScene("Nowhere");
  const auto acted = actedDuring([&] { engine.frame(kPhysicsStep); });
  EXPECT_EQ(std::count(acted.begin(), acted.end(), "last:frame"), 1);
  EXPECT_EQ(errors,
            std::vector<std::string>{"Scene 'Nowhere' couldn't be loaded: not in the scene list"});
  EXPECT_EQ(engine.activeSceneName(), "Here");
}

// Run-wide state: each engine has its own, dropped newest first as the engine goes while
// its clock can still be read (services stop their threads then); handles of one run never
// name an object of another, even one in the same slot.
struct ClockReader {
  Engine* engine = nullptr;
  std::vector<std::string>* dropped = nullptr;
  std::string name;
  ~ClockReader() {
    if (dropped) dropped->push_back(name + "@" + std::to_string(engine->realTimeAtomic()));
  }
};
// A type of its own, since the run hands out one object per type; the inherited destructor does
// the logging.
struct OtherReader : ClockReader {};

TEST(EngineRun, EachEngineHasItsOwnRunDroppedNewestFirstBeforeTheClockGoes) {
  auto store = makeMemoryPrefs();
  std::vector<std::string> dropped;
  Ref<GameObject> kept;
  {
    Engine first(*store, makeBulletPhysics);
    // A braced list is evaluated left to right, so `a` is made before `b`, and the drop order
    // expected below is `b`, then `a`.
    for (auto [reader, name] :
         {std::pair<ClockReader*, const char*>{&first.run().get<ClockReader>(), "a"},
          {&first.run().get<OtherReader>(), "b"}}) {
      reader->engine = &first;
      reader->dropped = &dropped;
      reader->name = name;
    }
    EXPECT_EQ(&first.run().get<ClockReader>(), &first.run().get<ClockReader>());
    first.frame(0.5f);
    // The handle lives outside the block, so it outlasts the engine that made its object.
    kept = first.createObject("Old");
  }
  EXPECT_EQ(dropped, (std::vector<std::string>{"b@0.500000", "a@0.500000"}));

  Engine second(*store, nullptr);  // no physics: the frame runs without a world
  EXPECT_EQ(second.run().get<ClockReader>().engine, nullptr) << "a new engine, a new run";
  GameObject& fresh = second.createObject("New");
  // `Old` and `New` were each the first object of their engine, so a handle that went by the slot
  // number alone could now name `New`.
  EXPECT_EQ(fresh.slotIndex(), 0u);
  EXPECT_FALSE(kept) << "the first run's handle names nothing in the second, same slot or not";
  second.frame(0.5f);
  EXPECT_EQ(second.time().frameCount, 1u);
}

}  // namespace
}  // namespace curbside
