// Runner commands of the parking area.
//   expect enabled REF CLASS    the component of that class on the object (or the nearest
//   expect disabled REF CLASS   below it) is enabled, or not: door animations, the car's
//                               collider, the follow camera, the camera's audio listener
//   expect near REF REF METRES  the two objects stand within METRES of each other (a car on
//                               its start position)
#include <fmt/format.h>

#include <functional>

#include "app/runner.h"
#include "app/runner_commands.h"
#include "engine/component.h"
#include "engine/object.h"

namespace curbside {

namespace {

void expectEnabled(RunnerContext& ctx, const std::vector<std::string>& args, bool wanted) {
  ctx.requireArgs(args, 2, 2, wanted ? "expect enabled REF CLASS" : "expect disabled REF CLASS");
  GameObject& o = ctx.resolveObject(args[0]);
  Component* c = componentOn(o, args[1]);
  if (!c) ctx.scriptError(fmt::format("no {} on '{}'", args[1], args[0]));
  if (c->enabled() != wanted)
    ctx.fail(fmt::format("{} of {} {}", args[1], args[0], wanted ? "enabled" : "disabled"),
             c->enabled() ? "enabled" : "disabled");
}

void expectNear(RunnerContext& ctx, const std::vector<std::string>& args) {
  ctx.requireArgs(args, 3, 3, "expect near REF REF METRES");
  GameObject& a = ctx.resolveObject(args[0]);
  GameObject& b = ctx.resolveObject(args[1]);
  const double limit = ctx.parseNumber(args[2]);
  const double distance = glm::length(a.position() - b.position());
  if (distance > limit)
    ctx.fail(fmt::format("{} within {} m of {}", args[0], args[2], args[1]),
             fmt::format("{:.2f} m", distance));
}

}  // namespace

void registerParkingRunnerCommands() {
  registerExpectKind("near", [](RunnerContext& ctx, const std::vector<std::string>& args) {
    expectNear(ctx, args);
  });
  registerExpectKind("enabled", [](RunnerContext& ctx, const std::vector<std::string>& args) {
    expectEnabled(ctx, args, true);
  });
  registerExpectKind("disabled", [](RunnerContext& ctx, const std::vector<std::string>& args) {
    expectEnabled(ctx, args, false);
  });
}

}  // namespace curbside
