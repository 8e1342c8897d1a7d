// How script words become values, fields and objects.
#include <fmt/format.h>

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>

#include "app/runner.h"
#include "app/runner_commands.h"
#include "engine/engine.h"

namespace curbside {

namespace {

// Finds one field (or list element) by name and reads it; given a value, writes it there
// first, during the reflection, so a field a component copies back takes it.
class FieldFinder : public Reflector {
 public:
  // A null write makes the finder read only. The name is a view, so the finder must not outlive
  // the text it was cut from; lookupField keeps it on its own stack.
  FieldFinder(std::string_view name, int index, const Value* write)
      : name_(name), index_(index), write_(write) {}
  bool wantsComponentLists() const override { return true; }

  void field(const char* n, int& v) override { scalar(n, v); }
  void field(const char* n, float& v) override { scalar(n, v); }
  void field(const char* n, bool& v) override { scalar(n, v); }
  void field(const char* n, std::string& v) override { scalar(n, v); }
  void field(const char* n, std::vector<int>& v) override { element(n, v); }
  void field(const char* n, std::vector<float>& v) override { element(n, v); }
  void field(const char* n, Ref<GameObject>& v) override {
    if (!matches(n, false)) return;
    result.isReference = true;
    result.object = v.get();
  }
  // An index past the end still counts as found, but leaves no object, which resolveRef reports as
  // holding none.
  void field(const char* n, std::vector<Ref<GameObject>>& v) override {
    if (!matches(n, true)) return;
    result.isReference = true;
    if (index_ < static_cast<int>(v.size())) result.object = v[index_].get();
  }
  void componentField(const char* n, Component* c) override {
    if (!matches(n, false)) return;
    reference(c);
  }
  void componentListField(const char* n, std::vector<Component*> list) override {
    if (!matches(n, true)) return;
    reference(index_ < static_cast<int>(list.size()) ? list[index_] : nullptr);
  }
  using Reflector::field;

  FieldLookup result;

 private:
  // A list needs an index and a single field must not have one.
  bool matches(const char* n, bool isList) {
    // The first match wins, and later fields of the same name are passed over. An index of -1
    // stands for no index, so "lanes" cannot match a list and "lanes[0]" cannot match a single
    // field.
    if (result.found || name_ != n || isList != (index_ >= 0)) return false;
    result.found = true;
    return true;
  }
  template <class T>
  void scalar(const char* n, T& v) {
    if (!matches(n, false)) return;
    // The value is taken after the write attempt, so the caller sees what the field then holds.
    if (write_) result.written = valueAs(*write_, v);
    result.value = v;
  }
  template <class T>
  void element(const char* n, std::vector<T>& v) {
    // Since matches() has already set found, an index past the end gives a found field with no
    // value, unlike an unknown name.
    if (!matches(n, true) || index_ >= static_cast<int>(v.size())) return;
    T converted{};
    // The conversion goes to a temporary, so a value that does not convert leaves the element as
    // it was.
    if (write_ && (result.written = valueAs(*write_, converted))) v[index_] = converted;
    result.value = v[index_];
  }
  // Resolves to both the component and the object carrying it. A null component still marks the
  // field as a reference, which separates an empty reference from a plain value.
  void reference(Component* c) {
    result.isReference = true;
    result.component = c;
    result.object = c ? &c->gameObject() : nullptr;
  }

  std::string_view name_;
  int index_;
  const Value* write_;
};

// With no car every distance is 0, so nearest() keeps the first candidate.
float distanceTo(const GameObject& o, const GameObject* from) {
  return from ? glm::length(o.position() - from->position()) : 0.0f;
}

// The object itself counts as within, and a null root contains nothing.
bool isWithin(const GameObject* o, const GameObject* root) {
  for (; o; o = o->parent())
    if (o == root) return true;
  return false;
}

// The candidate nearest the player's car; the car itself only when nothing else matches.
GameObject* nearest(const std::vector<GameObject*>& candidates, GameObject* car) {
  GameObject* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  for (GameObject* o : candidates) {
    // Parts of the car would otherwise win by being closest to it.
    if (car && isWithin(o, car)) continue;
    const float d = distanceTo(*o, car);
    if (d < bestDistance) best = o, bestDistance = d;
  }
  // Reached with no candidates, or when all of them belong to the car; the first in list order is
  // then taken, whatever its distance.
  if (!best) {
    for (GameObject* o : candidates)
      if (isWithin(o, car)) return o;
  }
  return best;
}

}  // namespace

// "lanes[2]" gives the name "lanes" and index 2, while "lanes" gives index -1. False means the
// brackets hold something other than a whole non-negative number, as in "lanes[]" or "lanes[-1]".
bool splitFieldIndex(std::string_view field, std::string_view& name, int& index) {
  name = field;
  index = -1;
  const size_t open = field.find('[');
  if (open == std::string_view::npos || field.back() != ']') return true;
  name = field.substr(0, open);
  // The bracket at open and the closing one at the end are two different characters, so this
  // length cannot drop below zero.
  const std::string_view digits = field.substr(open + 1, field.size() - open - 2);
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
  return ec == std::errc() && end == digits.data() + digits.size() && index >= 0;
}

Component* ownComponent(GameObject& o, std::string_view cls) {
  // Destroyed components can still be in the list, so they are skipped.
  for (auto& c : o.components())
    if (!c->destroyed() && cls == c->className()) return c.get();
  return nullptr;
}

// A malformed index gives an empty result without touching the component. Otherwise reflect()
// hands each field to the finder, which does any write on the way.
FieldLookup lookupField(Component& c, std::string_view field, const Value* write) {
  std::string_view name;
  int index;
  if (!splitFieldIndex(field, name, index)) return {};
  FieldFinder finder(name, index, write);
  c.reflect(finder);
  return finder.result;
}

std::string describeRange(NumberRange range) {
  if (range.hi == ranges::kFloat.hi) return "the range of a float (about -3.4e38..3.4e38)";
  return fmt::format("{}..{}", range.lo, range.hi);
}

// Strings come out in quotes, so the text "5" can be told from the number 5.
std::string describeValue(const Value& v) {
  struct {
    std::string operator()(std::monostate) const { return "nothing"; }
    std::string operator()(int i) const { return fmt::format("{}", i); }
    std::string operator()(float f) const { return fmt::format("{}", f); }
    std::string operator()(bool b) const { return b ? "true" : "false"; }
    std::string operator()(const std::string& s) const { return fmt::format("\"{}\"", s); }
  } visitor;
  return std::visit(visitor, v);
}

namespace {
// The whole text as a decimal integer (a leading '+' allowed), or nothing.
std::optional<long long> readInteger(const std::string& text) {
  long long value = 0;
  const char* first = text.data();
  // from_chars accepts a minus sign but not a plus, so the plus is stepped over here.
  if (!text.empty() && text[0] == '+') ++first;
  auto [end, ec] = std::from_chars(first, text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return {};
  return value;
}
}  // namespace

int RunnerContext::parseInt(const std::string& text) const {
  const auto value = readInteger(text);
  // The range is checked before narrowing to int. Reading the value afterwards relies on
  // scriptError not returning.
  if (!value || *value < std::numeric_limits<int>::min() ||
      *value > std::numeric_limits<int>::max())
    scriptError(fmt::format("'{}' is not an integer", text));
  return static_cast<int>(*value);
}

int RunnerContext::parseInt(const std::string& text, NumberRange range) const {
  const auto value = readInteger(text);
  if (!value || !range.holds(static_cast<double>(*value)))
    scriptError(fmt::format("'{}' is not an integer in {}", text, describeRange(range)));
  return static_cast<int>(*value);
}

double RunnerContext::parseNumber(const std::string& text) const {
  char* end = nullptr;
  // The C conversions set errno on overflow but do not clear it on success, so an old error would
  // reject a good number.
  errno = 0;
  // Text without a dot is read as an integer, so "1e3" stops at the 'e' and is rejected, while
  // "1.0e3" gives 1000.
  const double value = text.find('.') == std::string::npos
                           ? static_cast<double>(std::strtoll(text.c_str(), &end, 10))
                           : std::strtod(text.c_str(), &end);
  // Empty text needs its own test, because its end pointer equals its start and would pass as
  // fully read.
  if (text.empty() || end != text.c_str() + text.size() || errno == ERANGE || !std::isfinite(value))
    scriptError(fmt::format("'{}' is not a number", text));
  return value;
}

double RunnerContext::parseNumber(const std::string& text, NumberRange range) const {
  const double value = parseNumber(text);
  requireRange(text, value, range);
  return value;
}

void RunnerContext::requireRange(const std::string& text, double value, NumberRange range) const {
  if (!range.holds(value))
    scriptError(fmt::format("'{}' is not a number in {}", text, describeRange(range)));
}

Value RunnerContext::parseValue(const std::vector<std::string>& args, size_t i) const {
  const std::string& text = args.at(i);
  // Quotes are tested first, so "true" or "7" in quotes stays a string. Unquoted, 7 becomes an int
  // and 7.0 a float.
  if (quoted(i)) return text;
  if (text == "true") return true;
  if (text == "false") return false;
  if (text.find('.') != std::string::npos)
    return static_cast<float>(parseNumber(text, ranges::kFloat));
  // Text not ending in a digit gets the message listing all the accepted forms; something like
  // 12a4 passes here and fails in parseInt.
  if (text.empty() || !(std::isdigit(static_cast<unsigned char>(text.back()))))
    scriptError(fmt::format("'{}' is not a number, true/false or a \"string\"", text));
  return parseInt(text);
}

// Tries the forms in order: #tag, @Class, Class.field, then an object path. Each way out either
// reports a script error or returns a non-null object; the component is set only for a field that
// refers to one.
ResolvedRef RunnerContext::resolveRef(const std::string& ref) {
  Engine& e = engine();
  // A lone "#" or "@" has no name after it and is treated as a path.
  if (ref.size() > 1 && ref[0] == '#') {
    GameObject* o = nearest(e.findAllWithTag(ref.substr(1)), playerCar());
    if (!o) scriptError(fmt::format("no active object tagged '{}'", ref.substr(1)));
    return {o, nullptr};
  }
  if (ref.size() > 1 && ref[0] == '@') {
    const std::string cls = ref.substr(1);
    std::vector<GameObject*> carriers;
    e.forEachActive([&](GameObject& o) {
      if (ownComponent(o, cls)) carriers.push_back(&o);
      return true;
    });
    GameObject* o = nearest(carriers, playerCar());
    if (!o) scriptError(fmt::format("no active object with a {}", cls));
    return {o, nullptr};
  }
  const size_t dot = ref.find('.');
  const size_t slash = ref.find('/');
  // Only a dot before the first slash can mean a field: "Menu.button" is tried as one, but
  // "Canvas/Level.1" is a path.
  if (dot != std::string::npos && (slash == std::string::npos || slash > dot)) {
    // Class.field, unless it is the name of an object that has a dot in it.
    auto [cls, field] = splitMember(ref);
    // A live instance of the class takes precedence over an object with that dotted name, so a
    // wrong field is an error and does not fall back to the path.
    if (Component* c = e.findComponentByClass(cls)) {
      FieldLookup f = lookupField(*c, field);
      if (!f.found) scriptError(fmt::format("{} has no field '{}'", cls, field));
      if (!f.isReference) scriptError(fmt::format("{} is not an object or widget field", ref));
      if (!f.object) scriptError(fmt::format("{} holds no object", ref));
      return {f.object, f.component};
    }
    if (GameObject* o = e.findPath(ref)) return {o, nullptr};
    scriptError(fmt::format("no active instance of class '{}'", cls));
  }
  GameObject* o = e.findPath(ref);
  if (!o) scriptError(fmt::format("no object at path '{}'", ref));
  return {o, nullptr};
}

// The dereference depends on resolveRef never returning a null object.
GameObject& RunnerContext::resolveObject(const std::string& ref) { return *resolveRef(ref).object; }

}  // namespace curbside
