// The game's five store operations over any backend, and the text of a value.
#include "storage/prefs.h"

#include <fmt/format.h>

#include <cmath>

#include "base/log.h"

namespace curbside {

namespace {

const char* typeName(const PrefValue& v) {
  return std::holds_alternative<float>(v) ? "a float" : "an integer";
}

}  // namespace

int Prefs::GetInt(std::string_view key, int def) const {
  // A value stored as the other type reads as missing: the game never mixes them. A store
  // edited by hand can, so say so once rather than silently show the default.
  auto v = backend_->read(key);
  if (v) {
    if (const int32_t* i = std::get_if<int32_t>(&*v)) return *i;
    warnOnce(key, fmt::format("store: \"{}\" holds {} ({}) where an integer belongs; it reads "
                              "as missing",
                              key, typeName(*v), formatPrefValue(*v)));
  }
  return def;
}

void Prefs::warnOnce(std::string_view key, const std::string& text) const {
  if (warned_.insert(std::string(key)).second) logWarning(text);
}

void Prefs::SetInt(std::string_view key, int value) { write(key, static_cast<int32_t>(value)); }

float Prefs::GetFloat(std::string_view key, float def) const {
  auto v = backend_->read(key);
  if (!v) return def;
  const float* f = std::get_if<float>(&*v);
  if (!f) {
    warnOnce(key, fmt::format("store: \"{}\" holds {} ({}) where a float belongs; it reads as "
                              "missing",
                              key, typeName(*v), formatPrefValue(*v)));
    return def;
  }
  // NaN would reach the sound device as NaN samples; no setting means infinity either.
  if (!std::isfinite(*f)) {
    warnOnce(key, fmt::format("store: \"{}\" holds {}, which is not a finite number; it reads "
                              "as missing",
                              key, formatPrefValue(*v)));
    return def;
  }
  return *f;
}

void Prefs::SetFloat(std::string_view key, float value) { write(key, value); }

void Prefs::write(std::string_view key, PrefValue value) {
  const PrefWriteResult result = backend_->write(key, value);
  if (result.stored) {
    if (onWrite) onWrite(key, value);
  } else if (onWriteFailed) {
    onWriteFailed(key, result);
  } else {
    logError(result.message);
  }
}

std::string formatPrefValue(const PrefValue& v) {
  // "{}" gives the shortest text that reads back to the same float: 0.5, 1, 0.1.
  return std::visit([](auto x) { return fmt::format("{}", x); }, v);
}

}  // namespace curbside
