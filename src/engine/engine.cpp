#include "engine/engine.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/physics.h"

namespace curbside {

namespace {
Engine* gCurrent = nullptr;
constexpr int kMaxPhysicsStepsPerFrame = 8;  // a stall must not launch the car
constexpr float kAsyncProgressPerFrame = 0.3f;
}  // namespace

Engine::Engine(PrefBackend& prefs, const PhysicsFactory& makePhysics, std::shared_ptr<RunState> run)
    : run_(std::move(run)), prefs_(prefs), mainThread_(std::this_thread::get_id()) {
  gCurrent = this;
  // Lines logged by the layers below the engine go to whichever engine is current.
  setLogSink([](LogLevel level, std::string_view text) {
    if (Engine* e = currentOrNull()) e->log(level, text);
  });
  prefs_.onWrite = [this](std::string_view key, const PrefValue& v) {
    emit("pref", fmt::format("{}={}", key, formatPrefValue(v)));
  };
  prefs_.onWriteFailed = [this](std::string_view, const PrefWriteResult& r) {
    storeWriteFailed(r);
  };
  if (makePhysics) physics_ = makePhysics(*this);
}

Engine::~Engine() {
  gCurrent = this;  // components reach the engine while they are torn down
  while (!roots_.empty()) destroyNow(*roots_.back());
  // The networks' threads read the clock: stop them before the engine's members go.
  run_->dropState();
  routines_.clear();
  invokes_.clear();
  physics_.reset();
  gCurrent = nullptr;
}

Engine& Engine::current() { return *gCurrent; }
Engine* Engine::currentOrNull() { return gCurrent; }
RunState* RunState::current() { return gCurrent ? &gCurrent->run() : nullptr; }

// ---------------------------------------------------------------- frame

void Engine::frame(float realDt) {
  gCurrent = this;
  // 1. Started steps, at the time the frame begins, so a call a component schedules when
  // it starts counts from the moment its scene was built.
  runStarts();

  time_.unscaledDeltaTime = realDt;
  time_.deltaTime = realDt * time_.timeScale;
  time_.time += time_.deltaTime;
  time_.realTime += realDt;
  realTime_.store(time_.realTime);
  ++time_.frameCount;

  // 2. Physics steps of fixed game time; none while the time scale is 0.
  physicsAccumulator_ += time_.deltaTime;
  int steps = 0;
  while (physicsAccumulator_ >= time_.fixedDeltaTime - 1e-6f && steps < kMaxPhysicsStepsPerFrame) {
    physicsAccumulator_ -= time_.fixedDeltaTime;
    ++steps;
    forEachComponent([](Component& c) { c.fixedUpdate(); });
    // The world holds the bodies of the scene being left: once a load is asked for it
    // stands still, and its contacts are not told.
    if (physics_ && !loadRequested()) physics_->step(time_.fixedDeltaTime);
  }
  if (steps == kMaxPhysicsStepsPerFrame) physicsAccumulator_ = 0;

  // 3. Frame updates.
  forEachComponent([](Component& c) { c.update(); });

  // 4. Posted tasks, routines, delayed and repeating calls.
  drainPosted();
  runScheduled();

  // 5. Late updates.
  forEachComponent([](Component& c) { c.lateUpdate(); });

  // 6. End of frame.
  flushDestroys();
  // An immediate load waits behind a background load whose activation is held, as scene
  // loads are queued; when that load activates the same scene, it satisfies both.
  if (!pendingScene_.empty() && !heldAsyncLoadPending()) {
    std::string name = std::exchange(pendingScene_, {});
    replaceScene(name);
  }
  advanceAsyncLoads();
  input_.endFrame();
}

template <class F>
void Engine::forEachComponent(F&& fn) {
  // Work on a snapshot: components added during the pass join the next one, and a
  // component deactivated by an earlier one in this pass is skipped.
  passBuffer_.clear();
  forEachActive([this](GameObject& o) {
    for (auto& c : o.components_)
      if (c->enabled_) passBuffer_.push_back(c.get());
    return true;
  });
  // A hook may run a nested pass (a build); keep our own copy of the snapshot.
  std::vector<Component*> snapshot;
  snapshot.swap(passBuffer_);
  for (Component* c : snapshot) {
    if (c->destroyed_ || c->object_->destroyed_ || !c->isActiveAndEnabled()) continue;
    if (!c->started_) continue;  // not started yet: it joins after its started step
    if (isLeaving(*c)) continue;
    fn(*c);
  }
  snapshot.clear();
  passBuffer_.swap(snapshot);
}

void Engine::runStarts() {
  // The started steps finish the scene as it stood when the frame began, so a load asked
  // for between frames (a tap) lets them run; one asked for by a started step holds the rest.
  const bool askedBefore = loadRequested();
  std::vector<Ref<Component>> queue;
  queue.swap(startQueue_);
  for (auto& ref : queue) {
    Component* c = ref.get();
    if (!c || c->started_) continue;
    if (!c->isActiveAndEnabled()) continue;  // started when it is next enabled
    if (!askedBefore && isLeaving(*c)) {
      startQueue_.push_back(ref);  // goes with its scene, or starts if it is kept after all
      continue;
    }
    c->started_ = true;
    c->start();
  }
}

// ---------------------------------------------------------------- objects

GameObject& Engine::createObject(std::string name, GameObject* parent) {
  std::unique_ptr<GameObject> obj(new GameObject(*this, std::move(name)));
  GameObject& ref = *obj;
  if (parent) {
    obj->parent_ = parent;
    obj->deriveActive();
    parent->children_.push_back(std::move(obj));
  } else {
    roots_.push_back(std::move(obj));
  }
  if (buildDepth_ > 0) {
    if (!parent || parent->built_) builtRoots_.push_back(ref);
  } else {
    ref.built_ = true;
  }
  return ref;
}

void Engine::build(const std::function<void()>& fn) {
  ++buildDepth_;
  fn();
  if (--buildDepth_ > 0) return;
  std::vector<Ref<GameObject>> built;
  built.swap(builtRoots_);
  for (auto& ref : built)
    if (GameObject* o = ref.get()) beginLifecycle(*o);
}

GameObject& Engine::instantiate(const Template& t, Vec3 position, Quat rotation,
                                GameObject* parent) {
  GameObject* root = nullptr;
  build([&] {
    root = &createObject("", parent);
    t(*root);
    root->setPosition(position);
    root->setRotation(rotation);
  });
  return *root;
}

void Engine::beginLifecycle(GameObject& obj) {
  std::function<void(GameObject&)> mark = [&](GameObject& o) {
    o.built_ = true;
    for (auto& c : o.children_) mark(*c);
  };
  mark(obj);
  if (obj.activeInHierarchy()) activateTree(obj);
}

void Engine::activateTree(GameObject& obj) {
  if (!obj.activeInHierarchy() || obj.destroyed_) return;
  // By index: a hook may add components or children while we walk.
  for (size_t i = 0; i < obj.components_.size(); ++i) {
    Component& c = *obj.components_[i];
    if (!c.awoken_) {
      c.awoken_ = true;
      c.awake();
    }
    if (!obj.activeInHierarchy()) return;  // the hook switched its own object off
    if (c.enabled_) notifyEnable(c);
  }
  for (size_t i = 0; i < obj.children_.size(); ++i) {
    GameObject& child = *obj.children_[i];
    if (child.activeSelf_ && child.built_) activateTree(child);
  }
}

void Engine::deactivateTree(GameObject& obj) {
  for (size_t i = 0; i < obj.components_.size(); ++i) {
    Component& c = *obj.components_[i];
    notifyDisable(c);
    stopRoutines(c);
  }
  for (size_t i = 0; i < obj.children_.size(); ++i) {
    GameObject& child = *obj.children_[i];
    if (child.activeSelf_) deactivateTree(child);
  }
}

void Engine::notifyEnable(Component& c) {
  if (c.enabledNotified_ || !c.isActiveAndEnabled()) return;
  c.enabledNotified_ = true;
  c.onEnable();
  if (!c.started_) startQueue_.push_back(c);
}

void Engine::notifyDisable(Component& c) {
  if (!c.enabledNotified_) return;
  c.enabledNotified_ = false;
  c.onDisable();
}

void Engine::onActiveChanged(GameObject& obj, bool wasActive) {
  bool now = obj.activeInHierarchy();
  if (now == wasActive) return;
  if (now)
    activateTree(obj);
  else
    deactivateTree(obj);
}

void Engine::onObjectMoved(GameObject& obj) {
  if (physics_) physics_->objectMoved(obj);
}

void Engine::onEnabledChanged(Component& c) {
  if (c.enabled_) {
    if (!c.object_->activeInHierarchy()) return;
    if (!c.awoken_) {
      c.awoken_ = true;
      c.awake();
    }
    notifyEnable(c);
  } else {
    notifyDisable(c);
  }
}

void Engine::onComponentAttached(Component& c) {
  GameObject& o = *c.object_;
  if (!o.built_ || !o.activeInHierarchy()) return;
  c.awoken_ = true;
  c.awake();
  if (c.enabled_) notifyEnable(c);
}

void Engine::destroy(GameObject& obj) {
  if (obj.destroyed_) return;
  std::function<void(GameObject&)> mark = [&](GameObject& o) {
    o.destroyed_ = true;
    for (auto& c : o.children_) mark(*c);
  };
  mark(obj);
  destroyQueue_.push_back(obj);
}

void Engine::requestRemoveComponent(Component& c) {
  c.destroyed_ = true;
  componentRemoveQueue_.push_back(c);
}

void Engine::keepAcrossLoads(GameObject& obj) {
  // Only roots can be kept; a child goes with its parent.
  GameObject* root = &obj;
  while (root->parent_) root = root->parent_;
  root->kept_ = true;
}

void Engine::flushDestroys() {
  while (!destroyQueue_.empty() || !componentRemoveQueue_.empty()) {
    std::vector<Ref<GameObject>> objects;
    objects.swap(destroyQueue_);
    for (auto& ref : objects)
      if (GameObject* o = ref.get()) destroyNow(*o);
    std::vector<Ref<Component>> comps;
    comps.swap(componentRemoveQueue_);
    for (auto& ref : comps) {
      Component* c = ref.get();
      if (!c) continue;
      notifyDisable(*c);
      stopRoutines(*c);
      cancelInvokes(*c, {});
      if (c->awoken_) c->onDestroy();
      auto& list = c->object_->components_;
      list.erase(
          std::remove_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; }),
          list.end());
    }
  }
}

void Engine::destroyNow(GameObject& obj) {
  // Tell every component of the tree first, then free it in one go.
  std::function<void(GameObject&)> tell = [&](GameObject& o) {
    o.destroyed_ = true;
    for (size_t i = 0; i < o.components_.size(); ++i) {
      Component& c = *o.components_[i];
      notifyDisable(c);
      stopRoutines(c);
      cancelInvokes(c, {});
      c.destroyed_ = true;
      if (c.awoken_) c.onDestroy();
    }
    for (size_t i = 0; i < o.children_.size(); ++i) tell(*o.children_[i]);
  };
  tell(obj);
  auto& siblings = obj.parent_ ? obj.parent_->children_ : roots_;
  auto it = std::find_if(siblings.begin(), siblings.end(),
                         [&](const auto& p) { return p.get() == &obj; });
  if (it != siblings.end()) {
    std::unique_ptr<GameObject> doomed = std::move(*it);
    siblings.erase(it);
    doomed.reset();
  }
}

// ---------------------------------------------------------------- lookups

Component* Engine::findComponentByClass(std::string_view className) const {
  Component* found = nullptr;
  forEachActive([&](GameObject& o) {
    for (auto& c : o.components_)
      if (!c->destroyed_ && className == c->className()) {
        found = c.get();
        return false;
      }
    return true;
  });
  return found;
}

GameObject* Engine::findWithTag(std::string_view tag) const {
  GameObject* found = nullptr;
  forEachActive([&](GameObject& o) {
    if (o.tag == tag) found = &o;
    return found == nullptr;
  });
  return found;
}

std::vector<GameObject*> Engine::findAllWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  forEachActive([&](GameObject& o) {
    if (o.tag == tag) out.push_back(&o);
    return true;
  });
  return out;
}

namespace {
GameObject* walkPath(const std::vector<std::unique_ptr<GameObject>>& roots, std::string_view path,
                     bool activeOnly) {
  const std::vector<std::unique_ptr<GameObject>>* level = &roots;
  GameObject* current = nullptr;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    GameObject* next = nullptr;
    for (auto& o : *level)
      if (o->name == part && !o->destroyed() && (!activeOnly || o->activeSelf())) {
        next = o.get();
        break;
      }
    if (!next) return nullptr;
    current = next;
    level = &next->children();
  }
  return current;
}
}  // namespace

GameObject* Engine::find(std::string_view nameOrPath) const {
  if (nameOrPath.find('/') != std::string_view::npos) return walkPath(roots_, nameOrPath, true);
  GameObject* found = nullptr;
  forEachActive([&](GameObject& o) {
    if (o.name == nameOrPath) found = &o;
    return found == nullptr;
  });
  return found;
}

GameObject* Engine::findPath(std::string_view path) const { return walkPath(roots_, path, false); }

// ---------------------------------------------------------------- scheduling

void Engine::scheduleInvoke(Component& c, std::string_view op, float delay, float period,
                            bool repeat) {
  Operation fn = findOperation(c, op);
  if (!fn) {
    log(LogLevel::Error, fmt::format("{} has no operation '{}' to call", c.className(), op));
    return;
  }
  invokes_.push_back(
      Invoke{c, std::string(op), std::move(fn), time_.time + delay, period, repeat, 0, false});
}

void Engine::cancelInvokes(Component& c, std::string_view op) {
  Ref<Component> ref(c);
  for (auto& inv : invokes_)
    if (inv.owner == ref && (op.empty() || inv.name == op)) inv.dead = true;
}

bool Engine::hasInvoke(const Component& c, std::string_view op) const {
  Ref<Component> ref(const_cast<Component*>(&c));
  for (auto& inv : invokes_)
    if (!inv.dead && inv.owner == ref && (op.empty() || inv.name == op)) return true;
  return false;
}

void Engine::addRoutine(Component& c, Routine r) {
  if (r.done()) return;
  RoutineSlot slot{c, std::move(r)};
  resumeRoutine(slot);  // runs at once up to its first wait
  if (!slot.routine.done()) routines_.push_back(std::move(slot));
}

void Engine::resumeRoutine(RoutineSlot& slot) {
  auto h = slot.routine.handle();
  h.resume();
  if (h.done()) return;
  slot.resumeAt = time_.time + h.promise().waitSeconds;
  slot.resumeFrame = time_.frameCount + 1;
}

void Engine::stopRoutines(Component& c) {
  // Only marked here: a routine may stop itself while it runs; it is freed after the pass.
  Ref<Component> ref(c);
  for (auto& slot : routines_)
    if (slot.owner == ref) slot.stopped = true;
}

void Engine::runScheduled() {
  // Routines. New ones appended meanwhile wait for the next frame.
  size_t n = routines_.size();
  for (size_t i = 0; i < n; ++i) {
    RoutineSlot& slot = routines_[i];
    if (slot.stopped || slot.routine.done()) continue;
    Component* owner = slot.owner.get();
    if (!owner || owner->destroyed_ || !owner->object_->activeInHierarchy()) {
      slot.stopped = true;
      continue;
    }
    if (time_.frameCount < slot.resumeFrame || time_.time + 1e-9 < slot.resumeAt) continue;
    if (isLeaving(*owner)) continue;
    // Move out while it runs: starting a routine may grow the vector.
    RoutineSlot running = std::move(slot);
    routines_[i].stopped = false;
    resumeRoutine(running);
    bool stoppedMeanwhile = routines_[i].stopped;  // it may have stopped its own routines
    routines_[i] = std::move(running);
    routines_[i].stopped |= stoppedMeanwhile;
  }
  std::erase_if(routines_, [](const RoutineSlot& s) { return s.stopped || s.routine.done(); });

  // Delayed and repeating calls; a repeating call runs at most once per frame.
  n = invokes_.size();
  for (size_t i = 0; i < n; ++i) {
    Invoke& inv = invokes_[i];
    if (inv.dead) continue;
    Component* owner = inv.owner.get();
    if (!owner || owner->destroyed_) {
      inv.dead = true;
      continue;
    }
    if (inv.due > time_.time + 1e-9 || inv.lastFrame == time_.frameCount) continue;
    if (isLeaving(*owner)) continue;
    // A period shorter than a frame leaves `due` behind the clock; without this, such a
    // call would go on running while the time scale is 0.
    if (inv.repeat && inv.lastTime >= time_.time) continue;
    if (inv.repeat) {
      inv.due += inv.period;
      inv.lastFrame = time_.frameCount;
      inv.lastTime = time_.time;
    } else {
      inv.dead = true;
    }
    inv.op({});  // may schedule calls (appended) or cancel some (only marked)
  }
  std::erase_if(invokes_, [](const Invoke& inv) { return inv.dead; });
}

void Engine::post(std::function<void()> task) {
  std::lock_guard lock(postedMutex_);
  posted_.push_back(std::move(task));
}

void Engine::drainPosted() {
  {
    std::lock_guard lock(postedMutex_);
    postedSwap_.swap(posted_);
  }
  for (auto& task : postedSwap_) task();
  postedSwap_.clear();
}

// ---------------------------------------------------------------- scenes

void Engine::setSceneList(std::vector<SceneDef> scenes) { scenes_ = std::move(scenes); }

void Engine::loadScene(std::string_view name) {
  // Refused at once: a load that will not happen must not hold the current scene still.
  if (!hasScene(name)) {
    log(LogLevel::Error, fmt::format("Scene '{}' couldn't be loaded: not in the scene list", name));
    return;
  }
  pendingScene_ = std::string(name);
}

bool Engine::hasScene(std::string_view name) const {
  return std::any_of(scenes_.begin(), scenes_.end(),
                     [&](const SceneDef& s) { return s.name == name; });
}

bool Engine::loadRequested() const { return !pendingScene_.empty() && !heldAsyncLoadPending(); }

bool Engine::isLeaving(const Component& c) const {
  if (!loadRequested()) return false;
  const GameObject* root = c.object_;
  while (root->parent_) root = root->parent_;
  return !root->kept_;
}

void Engine::loadScene(int position) {
  if (position < 0 || position >= static_cast<int>(scenes_.size())) {
    log(LogLevel::Error, fmt::format("Scene at position {} is not in the scene list", position));
    return;
  }
  loadScene(scenes_[position].name);
}

std::shared_ptr<AsyncLoad> Engine::loadSceneAsync(std::string_view name) {
  auto load = std::make_shared<AsyncLoad>();
  load->scene_ = std::string(name);
  asyncLoads_.push_back(load);
  return load;
}

bool Engine::heldAsyncLoadPending() const {
  for (auto& load : asyncLoads_)
    if (!load->done_ && !load->allowSceneActivation) return true;
  return false;
}

void Engine::loadSceneNow(std::string_view name) { replaceScene(std::string(name)); }

std::string Engine::sceneTraceName(std::string_view name) const { return std::string(name); }

void Engine::replaceScene(const std::string& name) {
  auto def = std::find_if(scenes_.begin(), scenes_.end(),
                          [&](const SceneDef& s) { return s.name == name; });
  if (def == scenes_.end()) {
    log(LogLevel::Error, fmt::format("Scene '{}' couldn't be loaded: not in the scene list", name));
    return;
  }
  // Everything but the kept objects goes with the old scene.
  for (size_t i = roots_.size(); i-- > 0;)
    if (i < roots_.size() && !roots_[i]->kept_) destroyNow(*roots_[i]);
  flushDestroys();
  // Another load of this same scene ends here too: one active scene, not two.
  for (auto& load : asyncLoads_)
    if (load->scene_ == name) {
      load->progress_ = 1;
      load->done_ = true;
    }
  std::erase_if(asyncLoads_, [](const auto& l) { return l->done_; });
  time_.timeScale = time_.timeScale;  // the scene keeps the time scale it was left with
  activeScene_ = name;
  emit("scene", sceneTraceName(name));
  build([&] { def->build(*this); });
}

void Engine::advanceAsyncLoads() {
  for (size_t i = 0; i < asyncLoads_.size(); ++i) {
    auto load = asyncLoads_[i];
    if (load->done_) continue;
    load->progress_ = std::min(0.9f, load->progress_ + kAsyncProgressPerFrame);
    if (load->progress_ >= 0.9f && load->allowSceneActivation) {
      if (pendingScene_ == load->scene_) pendingScene_.clear();
      replaceScene(load->scene_);  // also marks this load done
      break;                       // one activation per frame
    }
  }
  std::erase_if(asyncLoads_, [](const auto& l) { return l->done_; });
}

// ---------------------------------------------------------------- platform calls

void Engine::quit() {
  device_.quitRequested = true;
  emit("quit", "");
}

void Engine::openUrl(std::string_view url) { emit("open", url); }

void Engine::vibrate() { emit("vibrate", ""); }

void Engine::log(LogLevel level, std::string_view text) {
  if (std::this_thread::get_id() != mainThread_) {
    // Lines from other threads (analytics continuations) join the main loop in order.
    post([this, level, line = std::string(text)] { log(level, line); });
    return;
  }
  switch (level) {
    case LogLevel::Info:
      emit("log", text);
      break;
    case LogLevel::Warning:
      emit("warn", text);
      break;
    case LogLevel::Error:
      emit("error", text);
      break;
  }
}

}  // namespace curbside
