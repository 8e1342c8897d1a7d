// An engine on an in-memory store with the simulated networks and analytics service, its
// trace recorded, and the ad manager built as the start-up scene builds it.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ads/ad_manager_object.h"
#include "ads/all_ads_settings.h"
#include "engine/engine.h"
#include "services/sim/analytics_sim.h"
#include "services/sim/display_network_sim.h"
#include "services/sim/simulated_services.h"
#include "services/sim/video_network_sim.h"
#include "storage/prefs.h"

namespace curbside::testing {

struct TraceEntry {
  std::string kind, text;
  bool operator==(const TraceEntry&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const TraceEntry& e) {
  return os << e.kind << ": " << e.text;
}

inline const std::vector<std::string> kPurposeKeys = {
    "gameplaycoins", "mainmenucoins", "carselectioncoins", "time", "respawn", "Refill"};

class AdFixture : public ::testing::Test {
 protected:
  AdFixture() {
    engine.trace = [this](std::string_view kind, std::string_view text) {
      trace.push_back({std::string(kind), std::string(text)});
    };
    installSimulatedServices(engine, "");
    display = std::static_pointer_cast<DisplayNetworkSim>(engine.services().displayAds);
    video = std::static_pointer_cast<VideoNetworkSim>(engine.services().videoAds);
    analytics = std::static_pointer_cast<AnalyticsSim>(engine.services().analytics);
  }
  ~AdFixture() override {
    for (const auto& key : kPurposeKeys) AllAdsSettings::bindRewardOwner(key, nullptr);
    AllAdsSettings::isInterstitalonceShown = false;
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
  Engine engine{*store};
  std::shared_ptr<DisplayNetworkSim> display;
  std::shared_ptr<VideoNetworkSim> video;
  std::shared_ptr<AnalyticsSim> analytics;
};

}  // namespace curbside::testing
