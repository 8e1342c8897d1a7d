// Runner additions of the menus and cameras: run-wide flags put back on a restart, and a
// count of trace lines for things that must happen a set number of times (a splash per run).
#include <fmt/format.h>

#include "ads/all_ads_settings.h"
#include "app/runner.h"
#include "cameras/my_camera.h"
#include "cameras/my_drag.h"
#include "cameras/spin_follow_camera.h"

namespace curbside {

void registerMenusRunnerCommands() {
  registerRunReset([] {
    MyCamera::isDrag = false;
    MyCamera::instance.reset();
    My_Drag::isdrag = false;
    My_Drag::instance.reset();
    SpinFollowCamera::isDrag = false;
    SpinFollowCamera::rotating = true;
    SpinFollowCamera::instance.reset();
    AllAdsSettings::isInterstitalonceShown = false;
  });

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
}

}  // namespace curbside
