// Component fields a script names, to read (`expect field`) or write (`set`): `Class.field`
// on the active instance of Class, or `REF:Class.field` on a given object's component.
#include <fmt/format.h>

#include <cctype>
#include <charconv>
#include <deque>

#include "app/runner.h"
#include "app/runner_commands.h"
#include "engine/engine.h"

namespace curbside {

namespace {

enum class Written { NotFound, Done, DoesNotFit, Reference, NoElement };

/// Writes one scalar field (or list element) by name, converting between the numeric kinds
/// as operations do.
class FieldWriter : public Reflector {
 public:
  FieldWriter(std::string_view name, int index, const Value& value)
      : name_(name), index_(index), value_(value) {}
  bool wantsComponentLists() const override { return true; }

  void field(const char* n, int& v) override { scalar(n, v); }
  void field(const char* n, float& v) override { scalar(n, v); }
  void field(const char* n, bool& v) override { scalar(n, v); }
  void field(const char* n, std::string& v) override { scalar(n, v); }
  void field(const char* n, std::vector<int>& v) override { element(n, v); }
  void field(const char* n, std::vector<float>& v) override { element(n, v); }
  void field(const char* n, Ref<GameObject>&) override { reference(n, false); }
  void field(const char* n, std::vector<Ref<GameObject>>&) override { reference(n, true); }
  void componentField(const char* n, Component*) override { reference(n, false); }
  void componentListField(const char* n, std::vector<Component*>) override { reference(n, true); }
  using Reflector::field;

  Written result = Written::NotFound;

 private:
  bool matches(const char* n, bool isList) const {
    return result == Written::NotFound && name_ == n && isList == (index_ >= 0);
  }
  template <class T>
  void scalar(const char* n, T& v) {
    if (matches(n, false)) result = valueAs(value_, v) ? Written::Done : Written::DoesNotFit;
  }
  template <class T>
  void element(const char* n, std::vector<T>& v) {
    if (!matches(n, true)) return;
    if (index_ >= static_cast<int>(v.size())) {
      result = Written::NoElement;
      return;
    }
    T converted{};
    result = valueAs(value_, converted) ? Written::Done : Written::DoesNotFit;
    if (result == Written::Done) v[index_] = converted;
  }
  void reference(const char* n, bool isList) {
    if (matches(n, isList)) result = Written::Reference;
  }

  std::string_view name_;
  int index_;
  const Value& value_;
};

// "name" or "name[INDEX]"; false when the index is not a number.
bool splitIndex(std::string_view field, std::string_view& name, int& index) {
  name = field;
  index = -1;
  const size_t open = field.find('[');
  if (open == std::string_view::npos || field.back() != ']') return true;
  name = field.substr(0, open);
  const std::string_view digits = field.substr(open + 1, field.size() - open - 2);
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
  return ec == std::errc() && end == digits.data() + digits.size() && index >= 0;
}

bool isWord(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
  return true;
}

bool anyComponentOfClass(const GameObject& o, std::string_view cls) {
  for (const auto& c : o.components())
    if (!c->destroyed() && cls == c->className()) return true;
  for (const auto& child : o.children())
    if (anyComponentOfClass(*child, cls)) return true;
  return false;
}

}  // namespace

Component* componentOn(GameObject& o, std::string_view cls) {
  std::deque<GameObject*> queue{&o};
  while (!queue.empty()) {
    GameObject& at = *queue.front();
    queue.pop_front();
    for (auto& c : at.components())
      if (!c->destroyed() && cls == c->className()) return c.get();
    for (auto& child : at.children()) queue.push_back(child.get());
  }
  return nullptr;
}

bool namesField(RunnerContext& ctx, const std::string& key, bool quoted) {
  if (quoted) return false;
  if (key.find(':') != std::string::npos) return true;
  const size_t dot = key.find('.');
  if (dot == std::string::npos || !isWord(key.substr(0, dot))) return false;
  std::string_view name;
  int index;
  if (!splitIndex(std::string_view(key).substr(dot + 1), name, index) || !isWord(name))
    return false;
  // A class the running game has (on any object, active or not) makes it a field.
  if (!ctx.launched()) return false;
  const std::string cls = key.substr(0, dot);
  for (const auto& root : ctx.engine().roots())
    if (anyComponentOfClass(*root, cls)) return true;
  return false;
}

FieldTarget resolveFieldTarget(RunnerContext& ctx, const std::string& ref) {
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
  const std::string cls = target.component->className();
  std::string_view name;
  int index;
  if (!splitIndex(target.field, name, index))
    ctx.scriptError(fmt::format("{} has no field '{}'", cls, target.field));
  FieldWriter writer(name, index, value);
  target.component->reflect(writer);
  switch (writer.result) {
    case Written::Done:
      return;
    case Written::NotFound:
      ctx.scriptError(fmt::format("{} has no field '{}'", cls, target.field));
    case Written::DoesNotFit:
      ctx.scriptError(fmt::format("{} does not hold {}", ref, describeValue(value)));
    case Written::Reference:
      ctx.scriptError(
          fmt::format("{} is an object field: set writes numbers, bools and texts", ref));
    case Written::NoElement:
      ctx.scriptError(fmt::format("{} has no such element", ref));
  }
}

}  // namespace curbside
