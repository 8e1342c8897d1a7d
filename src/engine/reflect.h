// Reflection: every component lists its editor fields and public operations by name.
// Scene data, delayed calls by name and the runner use it; game code calls members directly.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "base/math.h"
#include "engine/handle.h"

namespace curbside {

class GameObject;
class Component;

/// A scalar handed to an operation or read from a field.
using Value = std::variant<std::monostate, int, float, bool, std::string>;

/// Reads `v` as T, converting between the numeric kinds; false when it cannot.
template <class T>
bool valueAs(const Value& v, T& out) {
  if constexpr (std::is_same_v<T, bool>) {
    if (auto* b = std::get_if<bool>(&v)) return out = *b, true;
    if (auto* i = std::get_if<int>(&v)) return out = *i != 0, true;
  } else if constexpr (std::is_integral_v<T>) {
    if (auto* i = std::get_if<int>(&v)) return out = *i, true;
    if (auto* b = std::get_if<bool>(&v)) return out = *b, true;
  } else if constexpr (std::is_floating_point_v<T>) {
    if (auto* f = std::get_if<float>(&v)) return out = *f, true;
    if (auto* i = std::get_if<int>(&v)) return out = static_cast<T>(*i), true;
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (auto* s = std::get_if<std::string>(&v)) return out = *s, true;
  }
  return false;
}

/// A public operation: takes its arguments as Values; returns false when they do not fit.
using Operation = std::function<bool(std::span<const Value>)>;

/// Visitor handed to Component::reflect. Overrides pick what they need.
class Reflector {
 public:
  virtual ~Reflector() = default;

  // Scalar fields.
  virtual void field(const char* name, int& v) { (void)name, (void)v; }
  virtual void field(const char* name, float& v) { (void)name, (void)v; }
  virtual void field(const char* name, bool& v) { (void)name, (void)v; }
  virtual void field(const char* name, std::string& v) { (void)name, (void)v; }
  virtual void field(const char* name, std::vector<int>& v) { (void)name, (void)v; }
  virtual void field(const char* name, std::vector<float>& v) { (void)name, (void)v; }
  // References: an object, or a component (reported with its object).
  virtual void field(const char* name, Ref<GameObject>& v) { (void)name, (void)v; }
  virtual void field(const char* name, std::vector<Ref<GameObject>>& v) { (void)name, (void)v; }
  virtual void componentField(const char* name, Component* c) { (void)name, (void)c; }
  virtual void componentListField(const char* name, std::vector<Component*> list) {
    (void)name, (void)list;
  }
  template <class T>
  void field(const char* name, Ref<T>& r) requires std::is_base_of_v<Component, T> {
    componentField(name, r.get());
  }
  template <class T>
  void field(const char* name, std::vector<Ref<T>>& list) requires std::is_base_of_v<Component, T> {
    if (!wantsComponentLists()) return;
    std::vector<Component*> out;
    for (auto& r : list) out.push_back(r.get());
    componentListField(name, std::move(out));
  }

  // Operations.
  virtual bool wantsOperations() const { return false; }
  virtual bool wantsComponentLists() const { return false; }
  virtual void operation(const char* name, int arity, Operation op) {
    (void)name, (void)arity, (void)op;
  }
  /// Registers a member function taking int, float, bool or std::string arguments.
  template <class C, class... A>
  void op(const char* name, C* self, void (C::*fn)(A...)) {
    if (!wantsOperations()) return;
    operation(name, sizeof...(A), [self, fn](std::span<const Value> args) {
      if (args.size() != sizeof...(A)) return false;
      return call<C, A...>(self, fn, args, std::index_sequence_for<A...>{});
    });
  }

 private:
  template <class C, class... A, size_t... I>
  static bool call(C* self, void (C::*fn)(A...), [[maybe_unused]] std::span<const Value> args,
                   std::index_sequence<I...>) {
    std::tuple<std::decay_t<A>...> vals;
    bool ok = (valueAs(args[I], std::get<I>(vals)) && ...);
    if (!ok) return false;
    (self->*fn)(std::get<I>(vals)...);
    return true;
  }
};

/// Finds one operation by name on a component; empty when it has none.
Operation findOperation(Component& c, std::string_view name, int* arity = nullptr);

}  // namespace curbside
