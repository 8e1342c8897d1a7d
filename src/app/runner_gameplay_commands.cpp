// Runner commands of the gameplay area. A stub until that area adds its commands here with
// registerRunnerCommand / registerExpectKind (see runner.h).
#include "app/runner.h"

namespace curbside {

void registerGameplayRunnerCommands() {}

}  // namespace curbside
