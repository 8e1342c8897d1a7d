#include "scenes/scenes.h"

namespace curbside {

void buildGamePlayScene(Engine& engine) { (void)engine; }

}  // namespace curbside
