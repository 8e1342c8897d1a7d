#include "ads/ad_manager_object.h"
#include "scenes/scenes.h"

namespace curbside {

// A launch straight into a scene still has the ad manager that the start-up scene creates
// (it keeps itself across loads; a later copy removes itself).
void buildPersistentObjects(Engine& engine) { buildAdManagerObject(engine); }

}  // namespace curbside
