// `expect KIND ...`: checks that print a FAIL line and let the run go on.
#include <fmt/format.h>

#include <map>
#include <optional>

#include "app/runner.h"
#include "app/runner_commands.h"
#include "engine/engine.h"
#include "engine/ui/widgets.h"

namespace curbside {

namespace {

// Keeps the checks in one map by kind name and runs them through the `expect` command, which looks
// up its first argument, launches the game when the kind needs one, and hands the remaining
// arguments to the check. A value that differs from the wanted one is reported with ctx.fail,
// while a request that cannot be answered as written goes to ctx.scriptError. Other files add
// their own kinds through registerExpectKind.
struct ExpectEntry {
  RunnerCommand check;
  // When true the check may run with no game launched, so it must not count on a running engine.
  bool setupAllowed;
};

// The expectation kinds, kept here beside their dispatcher.
std::map<std::string, ExpectEntry, std::less<>>& kinds() {
  // Built on the first call, so registration does not depend on the order of static
  // initialisation. std::less<> lets isExpectKind look up a string_view without building a string.
  static std::map<std::string, ExpectEntry, std::less<>> k;
  return k;
}

// Puts bools on the number scale, so a true field passes both `== true` and `== 1`. Anything else
// reads as 0, which is why `field` turns away texts, references and missing elements before it
// compares.
double asNumber(const Value& v) {
  if (auto* i = std::get_if<int>(&v)) return *i;
  if (auto* f = std::get_if<float>(&v)) return *f;
  if (auto* b = std::get_if<bool>(&v)) return *b ? 1 : 0;
  return 0;
}

void requireComparison(RunnerContext& ctx, const std::string& op) {
  if (!isComparison(op)) ctx.scriptError(fmt::format("'{}' is not one of == != < <= > >=", op));
}

// Goes from the most exact match to the loosest: the component the reference names, then a Text on
// the object, then one below it. Null when there is none.
Text* textOf(const ResolvedRef& r) {
  if (auto* t = dynamic_cast<Text*>(r.component)) return t;
  if (Text* t = r.object->get<Text>()) return t;
  return r.object->getInChildren<Text>(true);  // a button's label sits on a child
}

// The text held by `Class.field` when that is a plain text field.
std::optional<std::string> textField(RunnerContext& ctx, const std::string& ref) {
  const size_t dot = ref.find('.'), slash = ref.find('/');
  // A slash ahead of the first dot marks an object path: `Panel/Title.Main` has its slash at 5 and
  // its dot at 11, so it is left to the label lookup.
  if (dot == std::string::npos || (slash != std::string::npos && slash < dot)) return {};
  const auto [cls, name] = ctx.splitMember(ref);
  Component* c = ctx.engine().findComponentByClass(cls);
  // An empty result here is not an error: the caller goes on to try the same reference as a label.
  if (!c) return {};
  FieldLookup f = lookupField(*c, name);
  const auto* s = std::get_if<std::string>(&f.value);
  if (!f.found || f.isReference || !s) return {};
  return *s;
}

// Scans from the first line on every call and keeps no cursor, unlike `until`, so one line can
// satisfy many checks. `where` is set only on a match and points into the trace itself.
bool traceHas(RunnerContext& ctx, const std::string& text, const TraceLine** where = nullptr) {
  for (const auto& line : ctx.trace()) {
    if (line.kind == "expect") continue;  // a FAIL line quotes what it looked for
    if (line.printed.find(text) != std::string::npos) {
      if (where) *where = &line;
      return true;
    }
  }
  return false;
}

void expectActive(RunnerContext& ctx, const std::vector<std::string>& args, bool wanted) {
  ctx.requireArgs(args, 1, 1, wanted ? "expect active REF" : "expect inactive REF");
  GameObject& o = ctx.resolveObject(args[0]);
  const bool active = o.activeInHierarchy();
  if (active != wanted)
    ctx.fail(fmt::format("{} {}", args[0], wanted ? "active" : "inactive"),
             active ? "active" : "inactive");
}

}  // namespace

// Registering a kind again replaces its earlier check.
void registerExpectKind(std::string kind, RunnerCommand check, bool setupAllowed) {
  kinds()[std::move(kind)] = {std::move(check), setupAllowed};
}

bool isExpectKind(std::string_view kind) { return kinds().count(kind) > 0; }

void registerExpectRunnerCommands() {
  registerRunnerCommand(
      "expect",
      [](RunnerContext& ctx, const std::vector<std::string>& args) {
        if (args.empty()) ctx.scriptError("usage: expect KIND ...");
        auto it = kinds().find(args[0]);
        if (it == kinds().end()) ctx.scriptError(fmt::format("unknown expectation '{}'", args[0]));
        // Comes after the lookup, so a misspelt kind is reported without starting a game, and
        // before the check, which may use the engine at once.
        if (!it->second.setupAllowed && !ctx.launched()) ctx.launch(std::nullopt);
        // The context looks up arguments by index too, so it has to drop the kind along with the
        // vector passed below; otherwise the two would be one apart.
        ctx.shiftArgs(1);
        it->second.check(ctx, std::vector<std::string>(args.begin() + 1, args.end()));
      },
      true);

  registerExpectKind(
      "pref",
      [](RunnerContext& ctx, const std::vector<std::string>& args) {
        ctx.requireArgs(args, 3, 3, "expect pref KEY OP VALUE");
        requireComparison(ctx, args[1]);
        const double wanted = ctx.parseNumber(args[2]);
        auto stored = ctx.game().store().read(args[0]);
        // A key with no stored value compares as 0: `== 0` passes and `>= 1` fails, with "no value
        // (0)" telling it from a stored 0.
        const double actual = stored ? std::visit([](auto v) { return double(v); }, *stored) : 0;
        if (!compareNumbers(actual, args[1], wanted))
          ctx.fail(fmt::format("pref {} {} {}", args[0], args[1], args[2]),
                   stored ? formatPrefValue(*stored) : "no value (0)");
      },
      true);

  registerExpectKind("active", [](RunnerContext& ctx, const std::vector<std::string>& args) {
    expectActive(ctx, args, true);
  });
  registerExpectKind("inactive", [](RunnerContext& ctx, const std::vector<std::string>& args) {
    expectActive(ctx, args, false);
  });

  registerExpectKind("text", [](RunnerContext& ctx, const std::vector<std::string>& args) {
    ctx.requireArgs(args, 2, 2, "expect text REF \"TEXT\"");
    // A text field of a component (a car's name) reads as a label would.
    if (const auto s = textField(ctx, args[0])) {
      if (*s != args[1])
        ctx.fail(fmt::format("{} to read \"{}\"", args[0], args[1]), fmt::format("\"{}\"", *s));
      // Once the reference names a text field, that field decides the result and no label is
      // looked for.
      return;
    }
    Text* t = textOf(ctx.resolveRef(args[0]));
    if (!t) ctx.scriptError(fmt::format("no text at '{}'", args[0]));
    if (t->text != args[1])
      ctx.fail(fmt::format("{} to read \"{}\"", args[0], args[1]), fmt::format("\"{}\"", t->text));
  });

  registerExpectKind("field", [](RunnerContext& ctx, const std::vector<std::string>& args) {
    ctx.requireArgs(args, 3, 3, "expect field [REF:]Class.field OP VALUE");
    const std::string& op = args[1];
    requireComparison(ctx, op);
    const FieldTarget target = resolveFieldTarget(ctx, args[0]);
    FieldLookup f = lookupField(*target.component, target.field);
    if (!f.found)
      ctx.scriptError(
          fmt::format("{} has no field '{}'", target.component->className(), target.field));
    if (f.isReference) ctx.scriptError(fmt::format("{} is not a number, bool or text", args[0]));
    // The field exists but the value asked for does not, as with an index that has no element.
    if (std::holds_alternative<std::monostate>(f.value))
      ctx.scriptError(fmt::format("{} has no such element", args[0]));
    const Value wanted = ctx.parseValue(args, 2);
    bool ok;
    if (auto* s = std::get_if<std::string>(&f.value)) {
      if (op != "==" && op != "!=") ctx.scriptError("texts compare only with == or !=");
      const auto* w = std::get_if<std::string>(&wanted);
      if (!w) ctx.scriptError(fmt::format("{} is a text: compare it with a \"string\"", args[0]));
      // Equal texts give true == true for `==` and true == false for `!=`; differing texts give
      // the reverse.
      ok = (*s == *w) == (op == "==");
    } else {
      if (std::holds_alternative<std::string>(wanted))
        ctx.scriptError(fmt::format("{} is not a text", args[0]));
      ok = compareNumbers(asNumber(f.value), op, asNumber(wanted));
    }
    if (!ok)
      ctx.fail(fmt::format("{} {} {}", args[0], op, describeValue(wanted)), describeValue(f.value));
  });

  registerExpectKind("scene", [](RunnerContext& ctx, const std::vector<std::string>& args) {
    ctx.requireArgs(args, 1, 1, "expect scene NAME");
    Engine& e = ctx.engine();
    const std::string active = e.sceneTraceName(e.activeSceneName());
    // Either name of the scene is accepted, the one the trace prints or the engine's own; a
    // failure shows the trace name.
    if (active != args[0] && e.activeSceneName() != args[0])
      ctx.fail(fmt::format("scene {}", args[0]), fmt::format("scene {}", active));
  });

  registerExpectKind(
      "trace",
      [](RunnerContext& ctx, const std::vector<std::string>& args) {
        ctx.requireArgs(args, 1, 1, "expect trace \"TEXT\"");
        if (!traceHas(ctx, args[0]))
          ctx.fail(fmt::format("a trace line containing \"{}\"", args[0]), "none");
      },
      true);
  registerExpectKind(
      "no-trace",
      [](RunnerContext& ctx, const std::vector<std::string>& args) {
        ctx.requireArgs(args, 1, 1, "expect no-trace \"TEXT\"");
        // traceHas fills this whenever it returns true, so the failure can quote the line that was
        // found.
        const TraceLine* line = nullptr;
        if (traceHas(ctx, args[0], &line))
          ctx.fail(fmt::format("no trace line containing \"{}\"", args[0]), line->printed);
      },
      true);
}

}  // namespace curbside
