// `expect rotation REF HEADING [TOLERANCE]`: which way an object faces about the up axis, in
// degrees as the level files give headings (0 faces +z, 90 faces +x).
#include <fmt/format.h>

#include <cmath>

#include "app/runner.h"
#include "app/runner_commands.h"
#include "engine/object.h"

namespace curbside {

namespace {

constexpr double kDefaultToleranceDegrees = 1;

// The heading of the object's forward axis laid flat; an object facing straight up or down
// is read by its right axis instead.
double headingOf(const GameObject& o) {
  const Quat rotation = o.rotation();
  Vec3 forward = rotation * kForward;
  if (std::hypot(forward.x, forward.z) < 1e-4f) {
    const Vec3 right = rotation * Vec3(1, 0, 0);
    return glm::degrees(std::atan2(right.x, right.z)) - 90;
  }
  return glm::degrees(std::atan2(forward.x, forward.z));
}

// The signed difference a - b brought into -180..180.
double angleBetween(double a, double b) {
  double d = std::fmod(a - b, 360.0);
  if (d > 180) d -= 360;
  if (d < -180) d += 360;
  return d;
}

void expectRotation(RunnerContext& ctx, const std::vector<std::string>& args) {
  ctx.requireArgs(args, 2, 3, "expect rotation REF HEADING [TOLERANCE]");
  const double wanted = ctx.parseNumber(args[1], ranges::kHeading);
  const double tolerance = args.size() > 2 ? ctx.parseNumber(args[2], ranges::kHeadingTolerance)
                                           : kDefaultToleranceDegrees;
  GameObject& o = ctx.resolveObject(args[0]);
  const double heading = headingOf(o);
  if (std::fabs(angleBetween(heading, wanted)) > tolerance + 1e-9) {
    // Reported in 0..360, as a level file would most likely give it.
    const double shown = std::fmod(heading + 360.0, 360.0);
    ctx.fail(fmt::format("{} facing {} degrees (within {})", args[0], args[1], tolerance),
             fmt::format("{:.1f} degrees", shown));
  }
}

}  // namespace

void registerRotationRunnerCommands() { registerExpectKind("rotation", expectRotation); }

}  // namespace curbside
