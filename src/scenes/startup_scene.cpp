#include "scenes/scenes.h"

namespace curbside {

void buildStartupScene(Engine& engine) { (void)engine; }

}  // namespace curbside
