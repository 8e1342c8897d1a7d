// What tests, the runner and the window set on either simulated network: per-kind load and
// show behaviour, the outcome of initialisation, and what the simulated player does.
#pragma once

#include <mutex>
#include <string>

#include "services/sim/ad_sim_behaviour.h"

namespace curbside {

/// The part of a simulated network's state the controls set; the network's own state sits
/// beside it under the same mutex.
struct SimControlState {
  mutable std::mutex mutex;
  AdBehaviourTable behaviour;
  bool initOk = true;
  std::string initMessage = "Initialisation failed";
  PlayerAction player = PlayerAction::Watch;
  bool interactive = false;
  double showSeconds = 0.5;  ///< how long a shown ad runs before the simulated player acts
};

class SimNetworkControls {
 public:
  /// Keyed by ad kind name or placement id, or "all".
  AdBehaviourTable& behaviour() { return controls().behaviour; }
  /// A failed initialisation reports `message` and makes every later load fail.
  void setInitOk(bool ok, std::string message = "Initialisation failed") {
    SimControlState& c = controls();
    std::lock_guard lock(c.mutex);
    c.initOk = ok;
    c.initMessage = std::move(message);
  }
  void setPlayerAction(PlayerAction action) { set(&SimControlState::player, action); }
  /// The front end ends shown ads itself (finishShowing) instead of the simulated player.
  void setInteractive(bool interactive) { set(&SimControlState::interactive, interactive); }
  /// Seconds a shown ad runs before the simulated player acts on it.
  void setShowSeconds(double seconds) { set(&SimControlState::showSeconds, seconds); }

 protected:
  ~SimNetworkControls() = default;

 private:
  virtual SimControlState& controls() = 0;
  template <class T>
  void set(T SimControlState::*field, T value) {
    SimControlState& c = controls();
    std::lock_guard lock(c.mutex);
    c.*field = value;
  }
};

}  // namespace curbside
