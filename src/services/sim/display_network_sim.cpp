/*
 * Simulates banners and full-screen ads whose outcomes arrive later on one worker thread. Each
 * handle given to the game shares a state record with the tasks queued for it, and all handles
 * share one Core holding the settings, the list of banners and the single ad now showing. A load
 * goes through scheduleLoad; a show claims the showing slot, and finish releases it and sends the
 * closing notifications. State changes happen under the Core's mutex, while notifications run
 * after it is released, so a handler can call back into an ad.
 */
#include "services/sim/display_network_sim.h"

#include <mutex>

namespace curbside {

namespace {

constexpr int kErrorNoFill = 3;
constexpr int kErrorInternal = 0;
constexpr int kErrorNotReady = 4;

// Shared by the handle, the Core's banner list and pending loads, so dropping the handle does not
// remove the banner; destroy does.
struct BannerState {
  BannerState(AdKind k, std::string id, AdSize s, AdPosition p)
      : kind(k), unitId(std::move(id)), size(s), position(p) {}
  AdKind kind;
  std::string unitId;
  AdSize size;
  AdPosition position;
  bool hidden = false;
  bool loaded = false;
  bool destroyed = false;
  BannerEvents events;
};

// Unlike banners, these are in no list: the handle, queued tasks and the showing slot keep one
// alive.
struct FullScreenState {
  FullScreenState(AdKind k, std::string id) : kind(k), unitId(std::move(id)) {}
  AdKind kind;
  std::string unitId;
  bool loaded = false;
  bool destroyed = false;
  FullScreenEvents events;
};

}  // namespace

// Adds the network's own state to the settings that controls() exposes. Handles share ownership of
// it, so it can outlive the DisplayNetworkSim object while an ad handle remains.
struct DisplayNetworkSim::Core : SimControlState {
  Core(SimWorker::Clock clock, SimWorker::Runs runs) : worker(std::move(clock), runs) {}

  /// The outcome of a load of `kind` made now: nothing when it fills.
  std::optional<AdError> loadOutcome(AdKind kind) {
    AdBehaviour b = behaviour.get(std::string(adKindName(kind)));
    std::lock_guard lock(mutex);
    // The checks run from broadest to narrowest: a failed initialisation beats a set failure
    // message, which beats the fill switch. With failLoad "x" and fill off, the error is "x" and
    // not "No fill". Loads made before any initialize call are not refused, since initFailed
    // starts false.
    if (initFailed) return AdError{kErrorInternal, "Network not initialised"};
    if (!b.failLoad.empty()) return AdError{kErrorInternal, b.failLoad};
    if (!b.fill) return AdError{kErrorNoFill, "No fill"};
    return std::nullopt;
  }
  double latency(AdKind kind) const { return behaviour.get(std::string(adKindName(kind))).latency; }
  void finish(const std::shared_ptr<FullScreenState>& ad, PlayerAction action);

  bool initFailed = false;
  std::vector<std::shared_ptr<BannerState>> banners;
  // At most one full-screen ad holds this slot; null means none is showing.
  std::shared_ptr<FullScreenState> showing;
  SimWorker worker;  // last: stops before the state its tasks touch goes
};

// Ends a show once, whether the timed task or finishShowing gets here first.
void DisplayNetworkSim::Core::finish(const std::shared_ptr<FullScreenState>& ad,
                                     PlayerAction action) {
  FullScreenEvents events;
  {
    std::lock_guard lock(mutex);
    if (showing != ad) return;  // already ended
    // The slot is freed before the destroyed check, so an ad destroyed during its show still makes
    // room for the next one but sends nothing.
    showing.reset();
    if (ad->destroyed) return;
    // Copied so the handlers can run without the lock; a handler that shows the next ad would
    // otherwise wait on a mutex its own thread holds.
    events = ad->events;
  }
  // The reward comes before the close, so a listener knows whether the ad paid by the time it is
  // dismissed. Skip and Close end with the close alone, as does any ad that is not rewarded.
  if (ad->kind == AdKind::Rewarded && action == PlayerAction::Watch && events.earnedReward)
    events.earnedReward(AdReward{"coins", 1});
  if (events.closed) events.closed();
}

namespace {

/// Decides a load's outcome now and delivers it after the kind's latency; the ad's loaded
/// flag changes with the delivery, as a network's would when its content arrives.
template <class State>
void scheduleLoad(const std::shared_ptr<DisplayNetworkSim::Core>& core,
                  const std::shared_ptr<State>& state) {
  auto outcome = core->loadOutcome(state->kind);
  // With the clock at 5.0 and a latency of 0.1, the outcome is delivered at 5.1.
  double due = core->worker.now() + core->latency(state->kind);
  // The task holds a plain pointer to the Core because the Core owns the worker: a shared one
  // would let a queued task keep its own owner alive. The ad's state is held by shared pointer, so
  // it survives a dropped handle.
  core->worker.at(due, [core = core.get(), st = state, outcome] {
    decltype(st->events) events;
    {
      std::lock_guard lock(core->mutex);
      // Checked at delivery, so destroying an ad while its load is pending silences that load.
      if (st->destroyed) return;
      // A failed reload clears the flag too, so an ad loaded earlier stops being ready.
      st->loaded = !outcome;
      events = st->events;
    }
    if (!outcome && events.loaded) events.loaded();
    if (outcome && events.failedToLoad) events.failedToLoad(*outcome);
  });
}

class SimBanner final : public BannerView {
 public:
  SimBanner(std::shared_ptr<DisplayNetworkSim::Core> core, std::shared_ptr<BannerState> state)
      : core_(std::move(core)), state_(std::move(state)) {}

  void subscribe(BannerEvents events) override {
    std::lock_guard lock(core_->mutex);
    state_->events = std::move(events);
  }
  void loadAd(const AdRequest&) override { scheduleLoad(core_, state_); }
  void hide() override {
    set([](BannerState& s) { s.hidden = true; });
  }
  void show() override {
    set([](BannerState& s) { s.hidden = false; });
  }
  void setPosition(AdPosition position) override {
    set([position](BannerState& s) { s.position = position; });
  }
  void destroy() override {
    std::lock_guard lock(core_->mutex);
    state_->destroyed = true;
    // Removes the banner from what banners() reports; the handle still holds the state, so later
    // calls on it touch valid memory.
    std::erase(core_->banners, state_);
  }

 private:
  template <class F>
  void set(F&& f) {
    std::lock_guard lock(core_->mutex);
    f(*state_);
  }
  std::shared_ptr<DisplayNetworkSim::Core> core_;
  std::shared_ptr<BannerState> state_;
};

class SimFullScreen final : public FullScreenAd {
 public:
  SimFullScreen(std::shared_ptr<DisplayNetworkSim::Core> core,
                std::shared_ptr<FullScreenState> state)
      : core_(std::move(core)), state_(std::move(state)) {}

  void subscribe(FullScreenEvents events) override {
    std::lock_guard lock(core_->mutex);
    state_->events = std::move(events);
  }
  void loadAd(const AdRequest&) override { scheduleLoad(core_, state_); }
  bool isLoaded() const override {
    std::lock_guard lock(core_->mutex);
    return state_->loaded && !state_->destroyed;
  }
  void show() override {
    AdBehaviour b = core_->behaviour.get(std::string(adKindName(state_->kind)));
    std::optional<AdError> failure;
    bool autoFinish = false;
    PlayerAction action;
    double seconds;
    {
      std::lock_guard lock(core_->mutex);
      // The first failing test gives the error, with readiness checked before the set failure and
      // the busy slot. A failed show leaves the loaded flag as it was, so an ad refused because
      // another is showing can be shown later without a new load.
      if (state_->destroyed || !state_->loaded)
        failure = AdError{kErrorNotReady, "Ad not ready"};
      else if (!b.failShow.empty())
        failure = AdError{kErrorInternal, b.failShow};
      else if (core_->showing)
        failure = AdError{kErrorNotReady, "Another ad is showing"};
      if (!failure) {
        state_->loaded = false;  // an ad is shown once
        core_->showing = state_;
        // In interactive mode nothing is scheduled, and the ad stays up until finishShowing is
        // called.
        autoFinish = !core_->interactive;
      }
      // The player's action and the show's length are fixed when the show starts; changing the
      // settings meanwhile affects the next show.
      action = core_->player;
      seconds = core_->showSeconds;
    }
    double now = core_->worker.now();
    if (failure) {
      // Queued for the present time instead of called directly, so the failure arrives on the
      // worker thread like the other notifications and not inside show().
      core_->worker.at(now, [core = core_.get(), st = state_, err = *failure] {
        FullScreenEvents events;
        {
          std::lock_guard lock(core->mutex);
          events = st->events;
        }
        if (events.failedToShow) events.failedToShow(err);
      });
    } else if (autoFinish) {
      core_->worker.at(now + seconds,
                       [core = core_.get(), st = state_, action] { core->finish(st, action); });
    }
  }
  void destroy() override {
    std::lock_guard lock(core_->mutex);
    // The showing slot is left alone here; finish clears it when the show ends.
    state_->destroyed = true;
  }

 private:
  std::shared_ptr<DisplayNetworkSim::Core> core_;
  std::shared_ptr<FullScreenState> state_;
};

}  // namespace

DisplayNetworkSim::DisplayNetworkSim(SimWorker::Clock clock, SimWorker::Runs runs)
    : core_(std::make_shared<Core>(std::move(clock), runs)) {}

DisplayNetworkSim::~DisplayNetworkSim() = default;

void DisplayNetworkSim::initialize(std::function<void(const AdInitStatus&)> done) {
  bool ok;
  std::string message;
  {
    std::lock_guard lock(core_->mutex);
    ok = core_->initOk;
    message = core_->initMessage;
    // Takes effect at once, before `done` is told, so loads made in between already fail. A later
    // successful initialize clears it.
    core_->initFailed = !ok;
  }
  // AdBehaviourTable::change stores no entry under "all", so this lookup gives the default
  // behaviour's latency.
  double due =
      core_->worker.now() + core_->behaviour.get(std::string(AdBehaviourTable::kAll)).latency;
  core_->worker.at(due, [done = std::move(done), ok, message] {
    if (done) done(AdInitStatus{ok, ok ? "Ready" : message});
  });
}

std::shared_ptr<BannerView> DisplayNetworkSim::createBanner(const std::string& unitId, AdSize size,
                                                            AdPosition position) {
  // Size alone decides the kind: 300 by 250 is a Rect, and every other size, including 320 by 50,
  // is a Banner. The kind then picks the behaviour its loads follow.
  AdKind kind = size == kMediumRectangle ? AdKind::Rect : AdKind::Banner;
  auto state = std::make_shared<BannerState>(kind, unitId, size, position);
  {
    std::lock_guard lock(core_->mutex);
    // Listed from creation, so banners() also reports those that have not loaded yet.
    core_->banners.push_back(state);
  }
  return std::make_shared<SimBanner>(core_, state);
}

std::shared_ptr<FullScreenAd> DisplayNetworkSim::createInterstitial(const std::string& unitId,
                                                                    AdKind kind) {
  auto state = std::make_shared<FullScreenState>(kind, unitId);
  return std::make_shared<SimFullScreen>(core_, state);
}

std::shared_ptr<FullScreenAd> DisplayNetworkSim::createRewarded(const std::string& unitId) {
  auto state = std::make_shared<FullScreenState>(AdKind::Rewarded, unitId);
  return std::make_shared<SimFullScreen>(core_, state);
}

void DisplayNetworkSim::settle() { core_->worker.settle(); }

SimControlState& DisplayNetworkSim::controls() { return *core_; }

std::vector<DisplayNetworkSim::BannerInfo> DisplayNetworkSim::banners() const {
  std::lock_guard lock(core_->mutex);
  std::vector<BannerInfo> out;
  // The fifth value is visibility: a banner that loads while hidden reports false there and true
  // for loaded, and show() alone then makes it visible.
  for (auto& b : core_->banners)
    out.push_back({b->kind, b->unitId, b->size, b->position, b->loaded && !b->hidden, b->loaded});
  return out;
}

std::optional<DisplayNetworkSim::ShowingInfo> DisplayNetworkSim::showing() const {
  std::lock_guard lock(core_->mutex);
  if (!core_->showing) return std::nullopt;
  return ShowingInfo{core_->showing->kind, core_->showing->unitId};
}

// Works in timed mode too: it can end an ad early, and the timed task then finds the slot changed
// and does nothing.
void DisplayNetworkSim::finishShowing(PlayerAction action) {
  std::shared_ptr<FullScreenState> ad;
  {
    std::lock_guard lock(core_->mutex);
    ad = core_->showing;
  }
  if (!ad) return;
  // The ad is captured now, so if it ends before the task runs, finish sees a different slot and
  // leaves the newer ad alone.
  core_->worker.at(core_->worker.now(),
                   [core = core_.get(), ad, action] { core->finish(ad, action); });
}

}  // namespace curbside
