// An engine on an in-memory store with the simulated networks and analytics service, its
// trace recorded, and the ad manager built as the start-up scene builds it.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/ad_manager_object.h"
#include "ads/all_ads_settings.h"
#include "engine/engine.h"
#include "engine/physics/bullet_physics.h"
#include "services/services.h"
#include "services/sim/analytics_sim.h"
#include "services/sim/display_network_sim.h"
#include "services/sim/simulated_services.h"
#include "services/sim/video_network_sim.h"
#include "storage/prefs.h"
#include "storage/reward_purposes.h"

namespace curbside::testing {

struct TraceEntry {
  std::string kind, text;
  bool operator==(const TraceEntry&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const TraceEntry& e) {
  return os << e.kind << ": " << e.text;
}

/// The purpose flags in the order the dispatch pays them.
inline const std::vector<std::string> kPurposeKeys = [] {
  std::vector<std::string> out;
  for (const keys::RewardPurpose& p : keys::kRewardPurposes) out.push_back(p.key);
  return out;
}();

/// Stands in for a purpose's owner: a component of the owner's class whose operation of
/// the owner's name calls `paid`.
class StandInOwner : public Component {
 public:
  StandInOwner(const keys::RewardPurpose& purpose, std::function<void()> paid)
      : purpose_(purpose), paid_(std::move(paid)) {}
  const char* className() const override { return purpose_.owner; }
  void reflect(Reflector& r) override {
    if (!r.wantsOperations()) return;
    r.operation(purpose_.operation, 0, [this](std::span<const Value>) {
      paid_();
      return true;
    });
  }

 private:
  keys::RewardPurpose purpose_;
  std::function<void()> paid_;
};

/// The purpose of flag `key`.
inline const keys::RewardPurpose& purposeOf(std::string_view key) {
  for (const keys::RewardPurpose& p : keys::kRewardPurposes)
    if (key == p.key) return p;
  throw std::invalid_argument("no purpose " + std::string(key));
}

class AdFixture : public ::testing::Test {
 protected:
  AdFixture() {
    engine.trace = [this](std::string_view kind, std::string_view text) {
      trace.push_back({std::string(kind), std::string(text)});
    };
    installSimulatedServices(engine, "");
    display = std::static_pointer_cast<DisplayNetworkSim>(services(engine).displayAds);
    video = std::static_pointer_cast<VideoNetworkSim>(services(engine).videoAds);
    analytics = std::static_pointer_cast<AnalyticsSim>(services(engine).analytics);
  }

  /// The ad manager on a device of `memoryMB`, not yet started.
  AllAdsSettings& makeManager(int memoryMB = 4096, bool debugBuild = false) {
    engine.device().systemMemoryMB = memoryMB;
    engine.device().debugBuild = debugBuild;
    return *buildAdManagerObject(engine).get<AllAdsSettings>();
  }
  /// The manager after its start and the main menu's requests, with every load arrived.
  AllAdsSettings& readyManager(int memoryMB = 4096) {
    AllAdsSettings& ads = makeManager(memoryMB);
    frames(1);
    ads.initMainMenuADs();
    seconds(1);
    return ads;
  }

  /// An owner for purpose flag `key` in the scene, calling `paid` when paid.
  void standInOwner(std::string_view key, std::function<void()> paid) {
    engine.createObject("Owner " + std::string(key))
        .add<StandInOwner>(purposeOf(key), std::move(paid));
  }

  Prefs& prefs() { return engine.prefs(); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.frame(kFrame);
  }
  void seconds(double s) { frames(static_cast<int>(s / kFrame + 0.5)); }

  std::vector<std::string> traced(const std::string& kind) const {
    std::vector<std::string> out;
    for (auto& t : trace)
      if (t.kind == kind) out.push_back(t.text);
    return out;
  }
  bool has(const std::string& kind, const std::string& text) const {
    return std::find(trace.begin(), trace.end(), TraceEntry{kind, text}) != trace.end();
  }
  /// Position of the first such line, or -1.
  long indexOf(const std::string& kind, const std::string& text) const {
    auto it = std::find(trace.begin(), trace.end(), TraceEntry{kind, text});
    return it == trace.end() ? -1 : it - trace.begin();
  }

  static constexpr float kFrame = 1.0f / 60;
  std::unique_ptr<PrefBackend> store = makeMemoryPrefs();
  std::vector<TraceEntry> trace;  // before the engine: its teardown still traces
  Engine engine{*store, makeBulletPhysics};
  std::shared_ptr<DisplayNetworkSim> display;
  std::shared_ptr<VideoNetworkSim> video;
  std::shared_ptr<AnalyticsSim> analytics;
};

}  // namespace curbside::testing
