#include "scenes/scenes.h"

namespace curbside {

void buildMainMenuScene(Engine& engine) { (void)engine; }

}  // namespace curbside
