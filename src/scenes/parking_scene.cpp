#include "scenes/scenes.h"

namespace curbside {

void buildParkingScene(Engine& engine) { (void)engine; }

}  // namespace curbside
