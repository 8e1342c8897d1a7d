// The game's five store operations over any backend, and the text of a value.
#include "storage/prefs.h"

#include <fmt/format.h>

#include "base/log.h"

namespace curbside {

int Prefs::GetInt(std::string_view key, int def) const {
  // A value stored as the other type reads as missing: the game never mixes them. A store
  // edited by hand can, so say so once rather than silently show the default.
  auto v = backend_->read(key);
  if (v) {
    if (const int32_t* i = std::get_if<int32_t>(&*v)) return *i;
    warnMistyped(key, *v, "an integer");
  }
  return def;
}

void Prefs::warnMistyped(std::string_view key, const PrefValue& held, const char* wanted) const {
  if (!warned_.insert(std::string(key)).second) return;
  logWarning(fmt::format("store: \"{}\" holds {} ({}) where {} belongs; it reads as missing", key,
                         std::holds_alternative<float>(held) ? "a float" : "an integer",
                         formatPrefValue(held), wanted));
}

void Prefs::SetInt(std::string_view key, int value) {
  const PrefValue v = static_cast<int32_t>(value);
  backend_->write(key, v);
  if (onWrite) onWrite(key, v);
}

float Prefs::GetFloat(std::string_view key, float def) const {
  auto v = backend_->read(key);
  if (v) {
    if (const float* f = std::get_if<float>(&*v)) return *f;
    warnMistyped(key, *v, "a float");
  }
  return def;
}

void Prefs::SetFloat(std::string_view key, float value) {
  const PrefValue v = value;
  backend_->write(key, v);
  if (onWrite) onWrite(key, v);
}

std::string formatPrefValue(const PrefValue& v) {
  // "{}" gives the shortest text that reads back to the same float: 0.5, 1, 0.1.
  return std::visit([](auto x) { return fmt::format("{}", x); }, v);
}

}  // namespace curbside
