// The platform services the game runs with: the simulated display and video networks and
// analytics service, all timed on the engine's real clock.
#pragma once

#include <string>

#include "services/services.h"

namespace curbside {

/// The simulated networks and analytics service for `engine`; analytics keeps its events in
/// `dataDir` (in memory when empty). The share bridge is left unset.
Services makeSimulatedServices(Engine& engine, const std::string& dataDir);
/// Sets the three simulated services on `engine`, leaving its share bridge as it is.
void installSimulatedServices(Engine& engine, const std::string& dataDir);

}  // namespace curbside
