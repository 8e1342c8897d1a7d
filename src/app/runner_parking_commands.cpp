// Runner commands of the parking area. A stub until that area adds its commands here with
// registerRunnerCommand / registerExpectKind (see runner.h).
#include "app/runner.h"

namespace curbside {

void registerParkingRunnerCommands() {}

}  // namespace curbside
