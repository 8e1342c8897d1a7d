// The simulated video network: placements that load (or not) after a latency on the engine's
// real clock, and shows the simulated player watches to the end (completed), skips
// (skipped) or closes early (unknown: the network cannot tell how it ended). Notifications
// come from the network's own worker thread.
//
// Defaults: initialisation succeeds and every placement fills after 0.1 s; a show starts at
// once and completes 0.5 s later, watched. With `interactive` set the front end ends it
// through finishShowing().
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "services/ad_networks.h"
#include "services/sim/ad_sim_behaviour.h"
#include "services/sim/sim_controls.h"
#include "services/sim/sim_runs.h"
#include "services/sim/sim_worker.h"

namespace curbside {

class VideoNetworkSim final : public VideoAdNetwork, public SimNetworkControls {
 public:
  /// `runs`: where its timed tasks run (SimWorker).
  explicit VideoNetworkSim(SimWorker::Clock clock, SimWorker::Runs runs = kSimTasksRun);
  ~VideoNetworkSim() override;

  void initialize(const std::string& gameId, bool testMode,
                  std::shared_ptr<VideoAdListener> listener) override;
  bool isInitialized() const override;
  void load(const std::string& placementId, std::shared_ptr<VideoAdListener> listener) override;
  void show(const std::string& placementId, std::shared_ptr<VideoAdListener> listener) override;
  void settle() override;

  // What the front end sees.
  bool testMode() const;
  std::string gameId() const;
  /// The placement being shown, if any.
  std::optional<std::string> showing() const;
  /// Ends the show as the player did: watched (completed), skipped, or closed (unknown).
  void finishShowing(PlayerAction action);
  /// The player taps the ad being shown.
  void clickShowing();

  struct Core;

 private:
  SimControlState& controls() override;
  std::shared_ptr<Core> core_;
};

}  // namespace curbside
