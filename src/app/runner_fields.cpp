// Component fields a script names, to read (`expect field`) or write (`set`): `Class.field`
// on the active instance of Class, or `REF:Class.field` on a given object's component.
#include <fmt/format.h>

#include <cctype>
#include <deque>

#include "app/runner.h"
#include "app/runner_commands.h"
#include "engine/engine.h"

namespace curbside {

namespace {

// Turns the field references of a script into a component and a field name. `set` first asks
// namesField whether its key is a field or a store key, then writes through writeField; `expect
// field` shares resolveFieldTarget with it, and componentOn does the search below an object for
// both.
bool isWord(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
  return true;
}

}  // namespace

// Searches level by level, so the match nearest to `o` wins, `o` itself first. Inactive children
// are searched as well; null when no object has the class.
Component* componentOn(GameObject& o, std::string_view cls) {
  std::deque<GameObject*> queue{&o};
  while (!queue.empty()) {
    GameObject& at = *queue.front();
    queue.pop_front();
    if (Component* c = ownComponent(at, cls)) return c;
    for (auto& child : at.children()) queue.push_back(child.get());
  }
  return nullptr;
}

bool namesField(RunnerContext& ctx, const std::string& key, bool quoted) {
  if (quoted) return false;
  // A colon settles it even before launch, so a store key containing one has to be quoted.
  if (key.find(':') != std::string::npos) return true;
  const size_t dot = key.find('.');
  if (dot == std::string::npos || !isWord(key.substr(0, dot))) return false;
  std::string_view name;
  int index;
  if (!splitFieldIndex(std::string_view(key).substr(dot + 1), name, index) || !isWord(name))
    return false;
  // A class the running game has (on any object, active or not) makes it a field.
  if (!ctx.launched()) return false;
  // Before launch, or when no object has the class, `Car.speed` is therefore taken as a store key.
  const std::string cls = key.substr(0, dot);
  for (const auto& root : ctx.engine().roots())
    if (componentOn(*root, cls)) return true;
  return false;
}

FieldTarget resolveFieldTarget(RunnerContext& ctx, const std::string& ref) {
  // Splits at the last colon, so the object part may hold colons itself: `A:B:Car.speed` gives
  // object `A:B` and member `Car.speed`.
  const size_t colon = ref.rfind(':');
  const std::string member = colon == std::string::npos ? ref : ref.substr(colon + 1);
  auto [cls, field] = ctx.splitMember(member);
  if (colon == std::string::npos) return {&ctx.activeInstance(cls), field};
  const std::string objectRef = ref.substr(0, colon);
  if (objectRef.empty()) ctx.scriptError(fmt::format("'{}' names no object before ':'", ref));
  GameObject& o = ctx.resolveObject(objectRef);
  Component* c = componentOn(o, cls);
  if (!c) ctx.scriptError(fmt::format("no {} on '{}'", cls, objectRef));
  return {c, field};
}

void writeField(RunnerContext& ctx, const std::string& ref, const Value& value) {
  const FieldTarget target = resolveFieldTarget(ctx, ref);
  // Passing the value makes this lookup the write as well; the checks below only sort out why it
  // did not take, with `written` last because the earlier ones give a more exact message.
  const FieldLookup f = lookupField(*target.component, target.field, &value);
  if (!f.found)
    ctx.scriptError(
        fmt::format("{} has no field '{}'", target.component->className(), target.field));
  if (f.isReference)
    ctx.scriptError(fmt::format("{} is an object field: set writes numbers, bools and texts", ref));
  if (std::holds_alternative<std::monostate>(f.value))
    ctx.scriptError(fmt::format("{} has no such element", ref));
  if (!f.written) ctx.scriptError(fmt::format("{} does not hold {}", ref, describeValue(value)));
}

}  // namespace curbside
