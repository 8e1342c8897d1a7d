// Pointer, touch and drag commands: the runner's stand-in for a finger on the screen.
#include <fmt/format.h>

#include "app/runner.h"
#include "app/runner_commands.h"
#include "engine/engine.h"
#include "engine/ui/widgets.h"

namespace curbside {

namespace {

// The "Mouse X" axis is pixels × 0.1, as on a desktop mouse.
constexpr float kMouseAxisPerPixel = 0.1f;

}  // namespace

void registerInputRunnerCommands() {
  // Each pointer step runs one frame, so the frame sees its press or release edge.
  registerRunnerCommand("pointer", [](RunnerContext& ctx, const std::vector<std::string>& args) {
    if (args.empty()) ctx.scriptError("usage: pointer down X Y | pointer move DX DY | pointer up");
    InputState& in = ctx.engine().input();
    const std::string& what = args[0];
    if (what == "down") {
      ctx.requireArgs(args, 3, 3, "pointer down X Y");
      in.pointerDown = in.pointerHeld = true;
      in.pointerPosition = {float(ctx.parseNumber(args[1], ranges::kPixels)),
                            float(ctx.parseNumber(args[2], ranges::kPixels))};
    } else if (what == "move") {
      ctx.requireArgs(args, 3, 3, "pointer move DX DY");
      in.pointerDelta = {float(ctx.parseNumber(args[1], ranges::kPixels)),
                         float(ctx.parseNumber(args[2], ranges::kPixels))};
      in.pointerPosition += in.pointerDelta;
      in.mouseX = in.pointerDelta.x * kMouseAxisPerPixel;
    } else if (what == "up") {
      ctx.requireArgs(args, 1, 1, "pointer up");
      in.pointerHeld = false;
      in.pointerReleased = true;
    } else {
      ctx.scriptError(fmt::format("pointer {}: expected down, move or up", what));
    }
    ctx.runFrames(1);
  });

  registerRunnerCommand("touches", [](RunnerContext& ctx, const std::vector<std::string>& args) {
    ctx.requireArgs(args, 1, 1, "touches N");
    if (args[0].starts_with('-')) ctx.scriptError("a touch count cannot be negative");
    ctx.engine().input().touchCount = ctx.parseInt(args[0], ranges::kTouches);
  });

  // One drag step on a screen element: its drag hooks, then a frame with the pointer moved,
  // then the end of the drag.
  registerRunnerCommand("drag", [](RunnerContext& ctx, const std::vector<std::string>& args) {
    ctx.requireArgs(args, 2, 2, "drag REF DX");
    Ref<GameObject> target = ctx.resolveObject(args[0]);
    const float dx = float(ctx.parseNumber(args[1], ranges::kPixels));
    InputState& in = ctx.engine().input();
    in.pointerDelta = {dx, 0};
    in.pointerPosition += in.pointerDelta;
    in.mouseX = dx * kMouseAxisPerPixel;
    const PointerEvent e{in.pointerPosition, in.pointerDelta};
    if (GameObject* o = target.get()) sendDrag(*o, e, false);
    ctx.runFrames(1);
    if (GameObject* o = target.get()) sendDrag(*o, e, true);
  });
}

}  // namespace curbside
