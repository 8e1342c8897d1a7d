// The simulated display network: banners, interstitials and rewarded ads that fill (or not)
// after a latency on the engine's real clock, and a simulated player who watches, skips or
// closes what is shown. Notifications come from the network's own worker thread.
//
// Defaults: every load fills after 0.1 s; a full-screen ad ends 0.5 s after it is shown,
// watched to the end (a rewarded ad then pays before it closes). With `interactive` set the
// front end ends it instead, through finishShowing().
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "services/ad_networks.h"
#include "services/sim/ad_sim_behaviour.h"
#include "services/sim/sim_controls.h"
#include "services/sim/sim_runs.h"
#include "services/sim/sim_worker.h"

namespace curbside {

class DisplayNetworkSim final : public DisplayAdNetwork, public SimNetworkControls {
 public:
  /// `runs`: where its timed tasks run (SimWorker).
  explicit DisplayNetworkSim(SimWorker::Clock clock, SimWorker::Runs runs = kSimTasksRun);
  ~DisplayNetworkSim() override;

  void initialize(std::function<void(const AdInitStatus&)> done) override;
  std::shared_ptr<BannerView> createBanner(const std::string& unitId, AdSize size,
                                           AdPosition position) override;
  std::shared_ptr<FullScreenAd> createInterstitial(const std::string& unitId, AdKind kind) override;
  std::shared_ptr<FullScreenAd> createRewarded(const std::string& unitId) override;
  void settle() override;

  // What the front end draws.
  struct BannerInfo {
    AdKind kind;
    std::string unitId;
    AdSize size;
    AdPosition position;
    bool visible;  ///< loaded and not hidden
    bool loaded;
  };
  /// Banner views created and not destroyed, oldest first.
  std::vector<BannerInfo> banners() const;
  struct ShowingInfo {
    AdKind kind;
    std::string unitId;
  };
  /// The full-screen ad on screen, if any.
  std::optional<ShowingInfo> showing() const;
  /// Ends the ad on screen as the player did: watched (a rewarded ad pays), skipped or closed.
  void finishShowing(PlayerAction action);

  struct Core;

 private:
  SimControlState& controls() override;
  std::shared_ptr<Core> core_;
};

}  // namespace curbside
