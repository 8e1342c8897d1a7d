// Runner commands of the ads area. A stub until that area adds its commands here with
// registerRunnerCommand / registerExpectKind (see runner.h).
#include "app/runner.h"

namespace curbside {

void registerAdsRunnerCommands() {}

}  // namespace curbside
