// Runner commands of the gameplay area.
//   clock SECONDS   sets the remaining time of the level clock (Timer1), to reach the
//                   warning window or the time-out without waiting a level's full limit
#include <fmt/format.h>

#include "app/runner.h"
#include "level/timer1.h"
#include "platform/engine.h"

namespace curbside {

void registerGameplayRunnerCommands() {
  registerRunnerCommand("clock", [](RunnerContext& ctx, const std::vector<std::string>& args) {
    ctx.requireArgs(args, 1, 1, "clock SECONDS");
    auto* clock = ctx.engine().findObjectOfType<Timer1>();
    if (!clock) ctx.scriptError("no running level clock (Timer1)");
    clock->time = static_cast<float>(ctx.parseNumber(args[0]));
  });
}

}  // namespace curbside
