// The game's five store operations over any backend, and the text of a value.
#include "platform/prefs.h"

#include <fmt/format.h>

namespace curbside {

int Prefs::GetInt(std::string_view key, int def) const {
  // A value stored as the other type reads as missing: the game never mixes them.
  auto v = backend_->read(key);
  if (v) {
    if (const int32_t* i = std::get_if<int32_t>(&*v)) return *i;
  }
  return def;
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
