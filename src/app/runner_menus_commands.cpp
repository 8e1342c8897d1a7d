// Runner additions of the menus: a count of trace lines for things that must happen a set
// number of times (a splash per run), and the looks of menu buttons that no field shows (a
// tween's state, an image's colour).
#include <fmt/format.h>

#include <cmath>

#include "app/runner.h"
#include "engine/ui/widgets.h"

namespace curbside {

namespace {

// The image a reference names: the widget field itself, or the one on the object.
Image* imageOf(const ResolvedRef& r) {
  if (auto* i = dynamic_cast<Image*>(r.component)) return i;
  return r.object ? r.object->get<Image>() : nullptr;
}

// expect tween REF playing|paused|none: the object's tween animation, or that it has none
// (a locked level's is removed for good).
void expectTween(RunnerContext& ctx, const std::vector<std::string>& args) {
  ctx.requireArgs(args, 2, 2, "expect tween REF playing|paused|none");
  const std::string& wanted = args[1];
  if (wanted != "playing" && wanted != "paused" && wanted != "none")
    ctx.scriptError(fmt::format("'{}': expected playing, paused or none", wanted));
  GameObject& o = ctx.resolveObject(args[0]);
  std::string found = "none";
  for (auto& c : o.components())
    if (auto* t = dynamic_cast<TweenAnimation*>(c.get()); t && !t->destroyed())
      found = t->playing() ? "playing" : "paused";
  if (found != wanted) ctx.fail(fmt::format("tween of {} {}", args[0], wanted), found);
}

// expect color REF R G B A: the image's colour, each channel within 0.001.
void expectColor(RunnerContext& ctx, const std::vector<std::string>& args) {
  ctx.requireArgs(args, 5, 5, "expect color REF R G B A");
  Image* img = imageOf(ctx.resolveRef(args[0]));
  if (!img) ctx.scriptError(fmt::format("no image at '{}'", args[0]));
  const float want[4] = {float(ctx.parseNumber(args[1])), float(ctx.parseNumber(args[2])),
                         float(ctx.parseNumber(args[3])), float(ctx.parseNumber(args[4]))};
  const float have[4] = {img->color.r, img->color.g, img->color.b, img->color.a};
  for (int i = 0; i < 4; ++i)
    if (std::fabs(want[i] - have[i]) > 0.001f) {
      ctx.fail(fmt::format("colour of {} {} {} {} {}", args[0], args[1], args[2], args[3], args[4]),
               fmt::format("{} {} {} {}", have[0], have[1], have[2], have[3]));
      return;
    }
}

}  // namespace

void registerMenusRunnerCommands() {
  // expect trace-count "TEXT" OP N: how many trace lines so far contain TEXT.
  registerExpectKind(
      "trace-count",
      [](RunnerContext& ctx, const std::vector<std::string>& args) {
        ctx.requireArgs(args, 3, 3, "expect trace-count \"TEXT\" OP N");
        if (!isComparison(args[1]))
          ctx.scriptError(fmt::format("'{}' is not one of == != < <= > >=", args[1]));
        const int wanted = ctx.parseInt(args[2]);
        int n = 0;
        for (const TraceLine& line : ctx.trace())
          n += line.kind != "expect" && line.printed.find(args[0]) != std::string::npos;
        if (!compareNumbers(n, args[1], wanted))
          ctx.fail(fmt::format("{} {} trace lines containing \"{}\"", args[1], wanted, args[0]),
                   std::to_string(n));
      },
      true);
  registerExpectKind("tween", expectTween);
  registerExpectKind("color", expectColor);
}

}  // namespace curbside
