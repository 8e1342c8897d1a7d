// Runner commands of the gameplay area.
//   clock SECONDS   sets the remaining time of the level clock (Timer1), to reach the
//                   warning window or the time-out without waiting a level's full limit
//   autopilot on|off  the autopilot drives the player's car along each level's route, in
//                   this scene and the ones loaded after it; off lets go of the wheel
#include <fmt/format.h>

#include "app/autopilot.h"
#include "app/runner.h"
#include "engine/engine.h"
#include "gameplay/session/timer1.h"

namespace curbside {

void registerGameplayRunnerCommands() {
  registerRunnerCommand("clock", [](RunnerContext& ctx, const std::vector<std::string>& args) {
    ctx.requireArgs(args, 1, 1, "clock SECONDS");
    const double seconds = ctx.parseNumber(args[0]);
    if (seconds < 0) ctx.scriptError("a time cannot be negative");
    ctx.requireRange(args[0], seconds, ranges::kSeconds);
    auto* clock = ctx.engine().findObjectOfType<Timer1>();
    if (!clock) ctx.scriptError("no running level clock (Timer1)");
    clock->time = static_cast<float>(seconds);
  });

  registerRunnerCommand("autopilot", [](RunnerContext& ctx, const std::vector<std::string>& args) {
    ctx.requireArgs(args, 1, 1, "autopilot on|off");
    if (args[0] != "on" && args[0] != "off")
      ctx.scriptError(fmt::format("'{}' is not on or off", args[0]));
    setAutopilot(ctx.engine(), args[0] == "on");
  });
}

}  // namespace curbside
