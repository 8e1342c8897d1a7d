// Runner commands of the menus area. A stub until that area adds its commands here with
// registerRunnerCommand / registerExpectKind (see runner.h).
#include "app/runner.h"

namespace curbside {

void registerMenusRunnerCommands() {}

}  // namespace curbside
