// The engine: owns the scene's objects, runs the frame, keeps time and scheduled calls,
// loads scenes and answers lookups. One Engine per running game (tests make their own).
//
// One frame, in this order:
//   1. started steps of components that have not started yet
//   2. 0..n physics steps of 0.02 s of game time (fixedUpdate, simulation, contacts)
//   3. frame updates
//   4. tasks posted from other threads, due routines, delayed and repeating calls
//   5. late updates
//   6. end of frame: destroys, then a requested scene load, then background-load progress
// Once an immediate load has been asked for (and is not waiting behind a held background
// load), nothing of the scene being left acts for the rest of that frame: no physics, frame
// or late updates, routines or delayed calls, nor started steps after the one that asked.
// A load asked for between frames lets the started steps run first (they finish the scene
// the player acted on), then holds the rest of the frame. Objects kept across loads go on.
// Objects created during a pass join the next pass. Game time = real time × time scale.
#pragma once

#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "base/log.h"
#include "engine/component.h"
#include "engine/device.h"
#include "engine/input.h"
#include "engine/object.h"
#include "engine/run_state.h"
#include "storage/prefs.h"

namespace curbside {

class PhysicsSystem;
class Engine;

/// Makes the physics world of a new engine; whoever assembles the game chooses it. An empty
/// one leaves the engine without physics.
using PhysicsFactory = std::function<std::unique_ptr<PhysicsSystem>(Engine&)>;

struct Time {
  double time = 0;              ///< game seconds since launch
  float deltaTime = 0;          ///< game seconds of this frame
  float unscaledDeltaTime = 0;  ///< real seconds of this frame
  double realTime = 0;          ///< real seconds since launch (the runner's clock headless)
  float timeScale = 1;
  float fixedDeltaTime = 0.02f;  ///< seconds per physics step
  uint64_t frameCount = 0;
};

/// Builds a scene's objects into the engine (the scene editor's work, done by scenes/).
using SceneBuilder = std::function<void(Engine&)>;
struct SceneDef {
  std::string name;
  SceneBuilder build;
};

/// A background scene load. Progress climbs to 0.9 and stays there while activation is
/// held; once released, the scene replaces the current one at the end of a frame. Scene
/// loads queue: an immediate load asked for meanwhile waits until this one has activated,
/// and is dropped when it names the same scene (one scene, not two).
class AsyncLoad {
 public:
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  bool allowSceneActivation = true;
  const std::string& sceneName() const { return scene_; }

 private:
  friend class Engine;
  std::string scene_;
  float progress_ = 0;
  bool done_ = false;
};

/// Builds an object tree: copying a template calls it on a fresh root.
using Template = std::function<void(GameObject& root)>;

class Engine {
 public:
  /// A new engine is the current one, over a fresh run unless it is handed one to share
  /// with whoever made it (the game keeps its last run to count what outlived it).
  Engine(PrefBackend& prefs, const PhysicsFactory& makePhysics,
         std::shared_ptr<RunState> run = std::make_shared<RunState>());
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  /// The engine of the running game (the last one made that is still alive).
  static Engine& current();
  static Engine* currentOrNull();

  // Frame.
  /// Runs one frame of `realDt` real seconds (see the order at the top of this file).
  void frame(float realDt);
  const Time& time() const { return time_; }
  float timeScale() const { return time_.timeScale; }
  void setTimeScale(float s) { time_.timeScale = s < 0 ? 0 : s; }
  /// Real seconds since launch, readable from any thread.
  double realTimeAtomic() const { return realTime_.load(); }

  // Objects.
  /// Creates an object under `parent` (a root when null). Inside a build its lifecycle
  /// waits for the end of the build; outside one it begins at once.
  GameObject& createObject(std::string name, GameObject* parent = nullptr);
  /// Copies a template: a fresh tree at that place, begun when the copy is complete.
  GameObject& instantiate(const Template& t, Vec3 position, Quat rotation,
                          GameObject* parent = nullptr);
  /// Destroys the object and its children at the end of the frame.
  void destroy(GameObject& obj);
  /// Keeps a root object across scene loads.
  void keepAcrossLoads(GameObject& obj);
  /// Runs `fn` as one build: objects made inside begin their lifecycle when it returns.
  void build(const std::function<void()>& fn);
  const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }

  // Lookups: only objects active in the hierarchy are found.
  template <class T>
  T* findObjectOfType() const {
    T* found = nullptr;
    forEachActive([&](GameObject& o) {
      if (!found) found = o.get<T>();
      return found == nullptr;
    });
    return found;
  }
  template <class T>
  std::vector<T*> findObjectsOfType() const {
    std::vector<T*> out;
    forEachActive([&](GameObject& o) {
      for (auto& c : o.components())
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
      return true;
    });
    return out;
  }
  /// Active component whose class name is `className`.
  Component* findComponentByClass(std::string_view className) const;
  GameObject* findWithTag(std::string_view tag) const;
  std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
  /// An active object by name, or by path ("Canvas/Pause/Resume") from a root.
  GameObject* find(std::string_view nameOrPath) const;
  /// Like find(path) but also finds inactive objects (the runner's clicks).
  GameObject* findPath(std::string_view path) const;
  /// Visits every object active in the hierarchy, depth first; stop by returning false.
  template <class F>
  void forEachActive(F&& fn) const {
    for (size_t i = 0; i < roots_.size(); ++i)
      if (!visitActive(*roots_[i], fn)) return;
  }

  // Scenes.
  void setSceneList(std::vector<SceneDef> scenes);
  const std::vector<SceneDef>& sceneList() const { return scenes_; }
  /// Replaces the current scene at the end of this frame; from now on the scene being left
  /// no longer acts. A name not in the scene list is an error line and changes nothing.
  void loadScene(std::string_view name);
  void loadScene(int position);
  std::shared_ptr<AsyncLoad> loadSceneAsync(std::string_view name);
  const std::string& activeSceneName() const { return activeScene_; }
  bool hasScene(std::string_view name) const;
  /// An immediate load will replace the scene at the end of this frame.
  bool loadRequested() const;
  /// Whether `c` belongs to a scene that is being left (see the top of this file): its
  /// callbacks are held for the rest of the frame.
  bool isLeaving(const Component& c) const;
  /// Loads immediately, outside any frame (launch).
  void loadSceneNow(std::string_view name);
  /// The trace name of a scene: the start-up scene is "Startup".
  std::string sceneTraceName(std::string_view name) const;

  // Platform services.
  Prefs& prefs() { return prefs_; }
  Device& device() { return device_; }
  InputState& input() { return input_; }
  /// The run: handles, services and the run-wide state of the layers above.
  RunState& run() { return *run_; }
  PhysicsSystem& physics() { return *physics_; }
  void quit();
  void openUrl(std::string_view url);
  void vibrate();
  void log(LogLevel level, std::string_view text);
  /// A write to the data folder that was lost (a store write, a kept event): an error line,
  /// and `onLostWrite` is told. The store's own failures also tell the player, once.
  void reportLostWrite(std::string_view message);
  /// Told of every lost write, so the run can end with a status that says so.
  std::function<void()> onLostWrite;
  /// Tells the player `text`: a log line, and a notice the window shows for a while.
  void tellPlayer(std::string_view text);
  /// The notices told since the last call, oldest first (the window's front end).
  std::vector<std::string> takePlayerNotices() { return std::exchange(playerNotices_, {}); }

  /// Every trace-worthy event: kind ("log", "warn", "error", "pref", "scene", "open",
  /// "quit", "vibrate", "sound", "ad", "event", "share") and text.
  std::function<void(std::string_view kind, std::string_view text)> trace;
  void emit(std::string_view kind, std::string_view text) {
    if (trace) trace(kind, text);
  }

  /// Queues a task for the main loop; safe from any thread.
  void post(std::function<void()> task);

  // Used by Component and GameObject.
  void scheduleInvoke(Component& c, std::string_view op, float delay, float period, bool repeat);
  void cancelInvokes(Component& c, std::string_view op);
  bool hasInvoke(const Component& c, std::string_view op) const;
  void addRoutine(Component& c, Routine r);
  void stopRoutines(Component& c);
  void onComponentAttached(Component& c);
  void onActiveChanged(GameObject& obj, bool wasActive);
  /// A watched object's world transform changed (see GameObject::addMoveWatcher).
  void onObjectMoved(GameObject& obj);
  void onEnabledChanged(Component& c);
  void requestRemoveComponent(Component& c);
  /// Number of live routines and pending calls (tests, benchmarks).
  size_t pendingScheduled() const { return routines_.size() + invokes_.size(); }

 private:
  template <class F>
  static bool visitActive(GameObject& o, F& fn) {
    if (!o.activeSelf() || o.destroyed()) return true;
    if (!fn(o)) return false;
    for (size_t i = 0; i < o.childCount(); ++i)  // by index: a visit may add children
      if (!visitActive(*o.child(i), fn)) return false;
    return true;
  }

  struct Invoke {
    Ref<Component> owner;
    std::string name;
    Operation op;
    double due;
    float period;
    bool repeat;
    uint64_t lastFrame = 0;
    bool dead = false;
    double lastTime = -1e300;  ///< game time of the last run of a repeating call
  };
  struct RoutineSlot {
    Ref<Component> owner;
    Routine routine;
    double resumeAt = 0;
    uint64_t resumeFrame = 0;
    bool stopped = false;
  };

  void beginLifecycle(GameObject& obj);
  void activateTree(GameObject& obj);
  void deactivateTree(GameObject& obj);
  void notifyEnable(Component& c);
  void notifyDisable(Component& c);
  void runStarts();
  void runScheduled();
  void drainPosted();
  void flushDestroys();
  void destroyNow(GameObject& obj);
  void replaceScene(const std::string& name);
  void advanceAsyncLoads();
  bool heldAsyncLoadPending() const;
  void resumeRoutine(RoutineSlot& slot);
  template <class F>
  void forEachComponent(F&& fn);
  void storeWriteFailed(const PrefWriteResult& result);

  std::shared_ptr<RunState> run_;  // first: the handles outlast every object
  Prefs prefs_;
  bool toldUnsaved_ = false;  // the player hears of lost progress once, not per write
  std::vector<std::string> playerNotices_;
  Device device_;
  InputState input_;
  std::unique_ptr<PhysicsSystem> physics_;
  Time time_;
  std::atomic<double> realTime_{0};
  float physicsAccumulator_ = 0;

  std::vector<std::unique_ptr<GameObject>> roots_;
  std::vector<SceneDef> scenes_;
  std::string activeScene_;
  std::string pendingScene_;
  std::vector<std::shared_ptr<AsyncLoad>> asyncLoads_;

  int buildDepth_ = 0;
  std::vector<Ref<GameObject>> builtRoots_;
  std::vector<Ref<Component>> startQueue_;
  std::vector<Ref<GameObject>> destroyQueue_;
  std::vector<Ref<Component>> componentRemoveQueue_;
  std::deque<Invoke> invokes_;  // a deque: calls added meanwhile leave the running one in place
  std::vector<RoutineSlot> routines_;
  std::vector<Component*> passBuffer_;

  std::thread::id mainThread_;
  std::mutex postedMutex_;
  std::vector<std::function<void()>> posted_, postedSwap_;
};

/// The current engine's preference store, for game code.
inline Prefs& prefs() { return Engine::current().prefs(); }

}  // namespace curbside
