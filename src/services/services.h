// The outside world as the game reaches it: the two ad networks, the analytics service and
// the share bridge. Whoever assembles the game hands them to each engine it makes; they
// live in the engine's run, so they go with it.
#pragma once

#include <memory>

#include "engine/engine.h"

namespace curbside {

class DisplayAdNetwork;
class VideoAdNetwork;
class AnalyticsService;
class ShareBridge;

/// Each one may be unset: the game then goes without it.
struct Services {
  std::shared_ptr<DisplayAdNetwork> displayAds;
  std::shared_ptr<VideoAdNetwork> videoAds;
  std::shared_ptr<AnalyticsService> analytics;
  std::shared_ptr<ShareBridge> share;
};

/// The services handed to `engine`; all unset until someone sets them.
inline Services& services(Engine& engine) { return engine.run().get<Services>(); }

}  // namespace curbside
