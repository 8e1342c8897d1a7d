// The ad manager's scene object with the game's own settings, as the scene editor would
// leave it: built by the start-up scene and by a launch straight into a later scene.
#pragma once

#include "engine/engine.h"

namespace curbside {

/// Creates the "AllAdsSettings" root object carrying the ad manager and its settings. Its
/// lifecycle begins when the surrounding build ends (at once outside a build).
GameObject& buildAdManagerObject(Engine& engine);

}  // namespace curbside
