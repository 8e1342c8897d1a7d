// The platform services the game runs with: the simulated display and video networks and
// analytics service, all timed on the engine's real clock.
#pragma once

#include <string>

#include "services/services.h"
#include "services/sim/sim_worker.h"

namespace curbside {

/// The simulated networks and analytics service for `engine`; analytics keeps its events in
/// `dataDir` (in memory when empty). `runs`: where their timed tasks run. The share bridge
/// is left unset.
Services makeSimulatedServices(Engine& engine, const std::string& dataDir, SimWorker::Runs runs);
/// Sets the three simulated services on `engine`, leaving its share bridge as it is; their
/// timed tasks run on threads of their own where the build has threads.
void installSimulatedServices(Engine& engine, const std::string& dataDir);
/// The same with their timed tasks run by the main loop as it settles them each frame (the
/// same tasks at the same frames): for the headless runner, whose short runs would spend
/// more on starting and stopping the threads than on the rest of their work.
void installSimulatedServicesOnMainLoop(Engine& engine, const std::string& dataDir);

}  // namespace curbside
