#include "scenes/scenes.h"

namespace curbside {

void buildPersistentObjects(Engine& engine) { (void)engine; }

}  // namespace curbside
