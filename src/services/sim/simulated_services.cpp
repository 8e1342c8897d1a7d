/*
 * Builds the two ad networks and the analytics service on one engine's clock and moves them into
 * that engine. Both installers share install(). They differ only in where timed tasks run: where
 * the build's default says, or on the caller of settle().
 */
#include "services/sim/simulated_services.h"

#include "services/sim/analytics_sim.h"
#include "services/sim/display_network_sim.h"
#include "services/sim/sim_runs.h"
#include "services/sim/video_network_sim.h"

namespace curbside {

Services makeSimulatedServices(Engine& engine, const std::string& dataDir, SimWorker::Runs runs) {
  // The services live in the engine and go with it, so the clock can hold it by reference.
  SimWorker::Clock clock = [&engine] { return engine.realTimeAtomic(); };
  Services s;
  s.displayAds = std::make_shared<DisplayNetworkSim>(clock, runs);
  s.videoAds = std::make_shared<VideoNetworkSim>(clock, runs);
  auto analytics = std::make_shared<AnalyticsSim>(clock, dataDir, runs);
  analytics->onLostEvent = [&engine](std::string_view line) { engine.reportLostWrite(line); };
  s.analytics = std::move(analytics);
  return s;
}

namespace {
void install(Engine& engine, const std::string& dataDir, SimWorker::Runs runs) {
  Services made = makeSimulatedServices(engine, dataDir, runs);
  Services& s = services(engine);
  // Moved one by one: assigning the whole struct would replace the engine's share bridge with the
  // unset one in made.
  s.displayAds = std::move(made.displayAds);
  s.videoAds = std::move(made.videoAds);
  s.analytics = std::move(made.analytics);
}
}  // namespace

void installSimulatedServices(Engine& engine, const std::string& dataDir) {
  install(engine, dataDir, kSimTasksRun);
}

void installSimulatedServicesOnMainLoop(Engine& engine, const std::string& dataDir) {
  install(engine, dataDir, SimWorker::Runs::OnSettle);
}

}  // namespace curbside
