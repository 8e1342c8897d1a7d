/*
 * Plays a video ad network by turning calls into timed tasks on one SimWorker: a call decides its
 * outcome from the behaviour table and the shared state, and its task tells the listener. The
 * order is initialize, load, show, and the first two count only once their tasks have run, since
 * those set what the next call checks. Listeners are called with the mutex released, so they can
 * call back into the network.
 */
#include "services/sim/video_network_sim.h"

#include <mutex>
#include <set>

namespace curbside {

namespace {

struct Show {
  uint64_t id = 0;
  std::string placement;
  std::shared_ptr<VideoAdListener> listener;
};

VideoCompletionState stateFor(PlayerAction action) {
  switch (action) {
    case PlayerAction::Watch:
      return VideoCompletionState::Completed;
    case PlayerAction::Skip:
      return VideoCompletionState::Skipped;
    case PlayerAction::Close:
      break;
  }
  return VideoCompletionState::Unknown;
}

}  // namespace

struct VideoNetworkSim::Core : SimControlState {
  Core(SimWorker::Clock clock, SimWorker::Runs runs) : worker(std::move(clock), runs) {}

  // The id ties a finish to its own show. If finishShowing() ends show 1 early and show 2 has
  // begun, the timed finish of show 1 finds id 2 and does nothing.
  void finish(uint64_t showId, PlayerAction action) {
    Show ended;
    {
      std::lock_guard lock(mutex);
      if (!showing || showing->id != showId) return;  // already ended
      ended = std::move(*showing);
      showing.reset();
    }
    ended.listener->onShowComplete(ended.placement, stateFor(action));
  }

  bool initialized = false;
  std::string gameId;
  bool testMode = false;
  std::set<std::string> loaded;
  std::optional<Show> showing;
  uint64_t nextShowId = 1;
  SimWorker worker;  // last: stops before the state its tasks touch goes
};

VideoNetworkSim::VideoNetworkSim(SimWorker::Clock clock, SimWorker::Runs runs)
    : core_(std::make_shared<Core>(std::move(clock), runs)) {}

VideoNetworkSim::~VideoNetworkSim() = default;

void VideoNetworkSim::initialize(const std::string& gameId, bool testMode,
                                 std::shared_ptr<VideoAdListener> listener) {
  bool ok;
  std::string message;
  {
    std::lock_guard lock(core_->mutex);
    core_->gameId = gameId;
    core_->testMode = testMode;
    ok = core_->initOk;
    message = core_->initMessage;
  }
  double due =
      core_->worker.now() + core_->behaviour.get(std::string(AdBehaviourTable::kAll)).latency;
  // A plain pointer is enough: ~SimWorker joins its thread and drops waiting tasks while the rest
  // of Core still stands. A shared_ptr here would sit in Core's own queue and keep Core alive.
  core_->worker.at(due, [core = core_.get(), listener = std::move(listener), ok, message] {
    {
      std::lock_guard lock(core->mutex);
      core->initialized = ok;
    }
    if (ok)
      listener->onInitializationComplete();
    else
      listener->onInitializationFailed("InitFailed", message);
  });
}

bool VideoNetworkSim::isInitialized() const {
  std::lock_guard lock(core_->mutex);
  return core_->initialized;
}

void VideoNetworkSim::load(const std::string& placementId,
                           std::shared_ptr<VideoAdListener> listener) {
  AdBehaviour b = core_->behaviour.get(placementId);
  std::string error, message;
  // Decided at the call, not when the task runs: with 0.1 s latencies, initialize at 1.0 and load
  // at 1.05 report NotInitialized at 1.15, though initialisation finished at 1.1.
  if (!isInitialized()) {
    error = "NotInitialized", message = "The network is not initialised";
  } else if (!b.failLoad.empty()) {
    error = "LoadFailed", message = b.failLoad;
  } else if (!b.fill) {
    error = "NoFill", message = "No fill";
  }
  double due = core_->worker.now() + b.latency;
  core_->worker.at(
      due, [core = core_.get(), listener = std::move(listener), placementId, error, message] {
        if (!error.empty()) return listener->onFailedToLoad(placementId, error, message);
        {
          std::lock_guard lock(core->mutex);
          // A set, so two loads of one placement before a show still give one play.
          core->loaded.insert(placementId);
        }
        listener->onAdLoaded(placementId);
      });
}

void VideoNetworkSim::show(const std::string& placementId,
                           std::shared_ptr<VideoAdListener> listener) {
  AdBehaviour b = core_->behaviour.get(placementId);
  std::string error, message;
  uint64_t showId = 0;
  bool autoFinish = false;
  PlayerAction action;
  double seconds;
  {
    std::lock_guard lock(core_->mutex);
    // The first check that fails names the error. None of them touches the loaded entry, so a
    // placement refused because another show is running can be shown later without a new load.
    if (!core_->initialized) {
      error = "NotInitialized", message = "The network is not initialised";
    } else if (!core_->loaded.count(placementId)) {
      error = "NotReady", message = "Placement " + placementId + " is not ready";
    } else if (!b.failShow.empty()) {
      error = "ShowFailed", message = b.failShow;
    } else if (core_->showing) {
      error = "AlreadyShowing", message = "Another show is running";
    } else {
      core_->loaded.erase(placementId);  // a loaded placement plays once
      showId = core_->nextShowId++;
      core_->showing = Show{showId, placementId, listener};
      autoFinish = !core_->interactive;
    }
    action = core_->player;
    seconds = core_->showSeconds;
  }
  double now = core_->worker.now();
  // With the clock at 3.0 and showSeconds at 0.5, the start is told at 3.0 and a timed end at 3.5.
  // At 0 seconds both are due together, and the worker keeps the start first because it was given
  // first.
  core_->worker.at(now, [listener, placementId, error, message] {
    if (!error.empty())
      listener->onShowFailure(placementId, error, message);
    else
      listener->onShowStart(placementId);
  });
  if (autoFinish)
    core_->worker.at(now + seconds,
                     [core = core_.get(), showId, action] { core->finish(showId, action); });
}

void VideoNetworkSim::settle() { core_->worker.settle(); }

SimControlState& VideoNetworkSim::controls() { return *core_; }

bool VideoNetworkSim::testMode() const {
  std::lock_guard lock(core_->mutex);
  return core_->testMode;
}

std::string VideoNetworkSim::gameId() const {
  std::lock_guard lock(core_->mutex);
  return core_->gameId;
}

std::optional<std::string> VideoNetworkSim::showing() const {
  std::lock_guard lock(core_->mutex);
  if (!core_->showing) return std::nullopt;
  return core_->showing->placement;
}

void VideoNetworkSim::finishShowing(PlayerAction action) {
  uint64_t showId;
  {
    std::lock_guard lock(core_->mutex);
    if (!core_->showing) return;
    showId = core_->showing->id;
  }
  // Goes through the worker, so the ending comes from where the other notifications do. A second
  // call before the task runs queues the same id, and finish() ignores it.
  core_->worker.at(core_->worker.now(),
                   [core = core_.get(), showId, action] { core->finish(showId, action); });
}

void VideoNetworkSim::clickShowing() {
  std::optional<Show> show;
  {
    std::lock_guard lock(core_->mutex);
    // A copy keeps the listener alive until the click is told.
    show = core_->showing;
  }
  if (!show) return;
  core_->worker.at(core_->worker.now(),
                   [show = std::move(*show)] { show.listener->onShowClick(show.placement); });
}

}  // namespace curbside
