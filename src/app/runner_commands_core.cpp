// Commands that start the game, pass time, load scenes and act as the player on widgets.
#include <fmt/format.h>

#include <cmath>
#include <set>

#include "app/runner.h"
#include "app/runner_commands.h"
#include "engine/engine.h"
#include "engine/ui/widgets.h"
#include "storage/pref_keys.h"

namespace curbside {

namespace {

// `until` looks at lines from the frame its previous match was in, skipping lines it has
// already matched: repeated waits for the same text step through successive occurrences,
// and a wait for a line printed just before the last match, in the same frame, still sees it.
struct UntilCursor {
  size_t frameStart = 0;   ///< first line of the frame of the last match
  std::set<size_t> taken;  ///< lines already matched, all at or after frameStart
};

template <class W>
W& widgetAt(RunnerContext& ctx, const std::string& ref, const char* what) {
  ResolvedRef r = ctx.resolveRef(ref);
  if (auto* w = dynamic_cast<W*>(r.component)) return *w;
  if (W* w = r.object->get<W>()) return *w;
  ctx.scriptError(fmt::format("no {} at '{}'", what, ref));
}

// A time a script gives: not negative, at most a day.
double parseSeconds(RunnerContext& ctx, const std::string& text) {
  const double seconds = ctx.parseNumber(text);
  if (seconds < 0) ctx.scriptError("a time cannot be negative");
  ctx.requireRange(text, seconds, ranges::kSeconds);
  return seconds;
}

// A day at the highest frame rate is well within an int.
int framesFor(RunnerContext& ctx, double seconds) {
  return static_cast<int>(std::lround(seconds / ctx.frameTime()));
}

}  // namespace

void registerCoreRunnerCommands() {
  registerRunnerCommand(
      "launch",
      [](RunnerContext& ctx, const std::vector<std::string>& args) {
        ctx.requireArgs(args, 0, 1, "launch [SCENE]");
        // A launch of a running game starts it afresh, as a player starting it again would.
        ctx.launch(args.empty() ? std::nullopt : std::optional<std::string>(args[0]));
      },
      true);

  registerRunnerCommand("restart", [](RunnerContext& ctx, const std::vector<std::string>& args) {
    ctx.requireArgs(args, 0, 0, "restart");
    ctx.restart();
  });

  registerRunnerCommand("wait", [](RunnerContext& ctx, const std::vector<std::string>& args) {
    ctx.requireArgs(args, 1, 1, "wait SECONDS");
    ctx.runFrames(framesFor(ctx, parseSeconds(ctx, args[0])));
  });

  registerRunnerCommand("frames", [](RunnerContext& ctx, const std::vector<std::string>& args) {
    ctx.requireArgs(args, 1, 1, "frames N");
    if (args[0].starts_with('-')) ctx.scriptError("a frame count cannot be negative");
    ctx.runFrames(ctx.parseInt(args[0], ranges::kFrames));
  });

  registerRunnerCommand("until", [](RunnerContext& ctx, const std::vector<std::string>& args) {
    ctx.requireArgs(args, 1, 2, "until \"TEXT\" [SECONDS]");
    const std::string& text = args[0];
    const double seconds = args.size() > 1 ? parseSeconds(ctx, args[1]) : 120.0;
    auto& cursor = ctx.state<UntilCursor>();
    size_t scanned = cursor.frameStart;
    auto seen = [&] {
      const auto& trace = ctx.trace();
      for (; scanned < trace.size(); ++scanned) {
        const TraceLine& line = trace[scanned];
        if (line.kind == "expect" || cursor.taken.count(scanned) ||
            line.printed.find(text) == std::string::npos)
          continue;
        size_t start = scanned;
        while (start > 0 && trace[start - 1].stamp == line.stamp) --start;
        if (start != cursor.frameStart) cursor.taken.clear();
        cursor.frameStart = start;
        cursor.taken.insert(scanned);
        return true;
      }
      return false;
    };
    if (!ctx.runUntil(seen, seconds))
      ctx.fail(fmt::format("a trace line containing \"{}\" within {} s", text, seconds), "none");
  });

  registerRunnerCommand("scene", [](RunnerContext& ctx, const std::vector<std::string>& args) {
    ctx.requireArgs(args, 1, 1, "scene NAME");
    if (!ctx.game().hasScene(args[0])) ctx.scriptError(fmt::format("no scene '{}'", args[0]));
    ctx.engine().loadScene(args[0]);
    ctx.runFrames(1);
  });

  registerRunnerCommand("call", [](RunnerContext& ctx, const std::vector<std::string>& args) {
    if (args.empty()) ctx.scriptError("usage: call Class.operation [ARG...]");
    auto [cls, name] = ctx.splitMember(args[0]);
    Component& c = ctx.activeInstance(cls);
    int arity = 0;
    Operation op = findOperation(c, name, &arity);
    if (!op) ctx.scriptError(fmt::format("{} has no operation '{}'", cls, name));
    if (arity != static_cast<int>(args.size()) - 1)
      ctx.scriptError(
          fmt::format("{} takes {} argument(s), not {}", args[0], arity, args.size() - 1));
    std::vector<Value> values;
    for (size_t i = 1; i < args.size(); ++i) values.push_back(ctx.parseValue(args, i));
    if (!op(values)) ctx.scriptError(fmt::format("{}: the arguments do not fit", args[0]));
  });

  registerRunnerCommand("click", [](RunnerContext& ctx, const std::vector<std::string>& args) {
    ctx.requireArgs(args, 1, 1, "click PATH");
    widgetAt<Button>(ctx, args[0], "button").click();
  });
  // Held buttons (pedals, brake, fire): down now, up on `release`.
  registerRunnerCommand("press", [](RunnerContext& ctx, const std::vector<std::string>& args) {
    ctx.requireArgs(args, 1, 1, "press PATH");
    widgetAt<Button>(ctx, args[0], "button").press();
  });
  registerRunnerCommand("release", [](RunnerContext& ctx, const std::vector<std::string>& args) {
    ctx.requireArgs(args, 1, 1, "release PATH");
    widgetAt<Button>(ctx, args[0], "button").release();
  });

  registerRunnerCommand("slide", [](RunnerContext& ctx, const std::vector<std::string>& args) {
    ctx.requireArgs(args, 2, 2, "slide PATH VALUE");
    const auto value = static_cast<float>(ctx.parseNumber(args[1], ranges::kFloat));
    widgetAt<Slider>(ctx, args[0], "slider").slide(value);
  });

  registerRunnerCommand(
      "set",
      [](RunnerContext& ctx, const std::vector<std::string>& args) {
        ctx.requireArgs(args, 2, 2, "set KEY VALUE | set [REF:]Class.field VALUE");
        const std::string& key = args[0];
        if (namesField(ctx, key, ctx.quoted(0))) {
          const Value value = ctx.parseValue(args, 1);
          return writeField(ctx, key, value);
        }
        if (key.empty()) ctx.scriptError("a store key cannot be empty");
        // The game's own keys get the game's type ("set Volume 0" is a float), since a value
        // of the other type reads as missing; any other key is a float when it has a point.
        const keys::KeyType type = keys::keyType(key);
        const bool hasPoint = args[1].find('.') != std::string::npos;
        const bool isFloat =
            type == keys::KeyType::Float || (type == keys::KeyType::Unknown && hasPoint);
        PrefValue value;
        if (isFloat) {
          value = static_cast<float>(ctx.parseNumber(args[1], ranges::kFloat));
        } else if (hasPoint) {
          const double whole = ctx.parseNumber(args[1]);
          if (whole != std::trunc(whole) || std::fabs(whole) > 2147483647.0)
            ctx.scriptError(fmt::format("{} holds whole numbers; '{}' is not one", key, args[1]));
          value = static_cast<int32_t>(whole);
        } else {
          value = static_cast<int32_t>(ctx.parseInt(args[1]));
        }
        if (ctx.launched()) {
          // The engine traces its own writes.
          Prefs& prefs = ctx.engine().prefs();
          if (isFloat)
            prefs.SetFloat(key, std::get<float>(value));
          else
            prefs.SetInt(key, std::get<int32_t>(value));
          return;
        }
        const PrefWriteResult written = ctx.game().store().write(key, value);
        if (written.stored) {
          ctx.emit("pref", fmt::format("{}={}", key, formatPrefValue(value)));
        } else {
          ctx.emit("error", written.message);
          ctx.game().countLostWrite();
        }
      },
      true);
}

}  // namespace curbside
