// Reading content/ JSON with errors that name the file and the field: every accessor
// throws ContentError("FILE: FIELD: reason"), FIELD written as a path ("coins[1].position").
#pragma once

#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>

#include "base/math.h"
#include "scenes/content.h"
#include "scenes/content_limits.h"

namespace curbside {

class JsonField {
 public:
  JsonField(const nlohmann::json& value, std::string file, std::string field)
      : value_(&value), file_(std::move(file)), field_(std::move(field)) {}

  [[noreturn]] void fail(const std::string& reason) const;
  const std::string& file() const { return file_; }
  const std::string& field() const { return field_; }

  bool has(const char* key) const;
  /// A member that must be there.
  JsonField operator[](const char* key) const;
  /// Element `i` of an array.
  JsonField at(size_t i) const;
  /// The number of elements of an array (fails on anything else).
  size_t size() const;
  /// The same, failing above `most`: counted before any element is read, so that a list of a
  /// million is refused at once.
  size_t size(size_t most) const;
  /// Fails on any member not in `allowed`, so a misspelt field is reported, not ignored.
  void allowOnly(std::initializer_list<const char*> allowed) const;

  /// Any number that stays finite as a float.
  float number() const;
  /// A number within `range`; the error states the range.
  float number(const NumberRange& range) const;
  /// A whole number from `lo` to `hi`; one that would wrap is out of range, not wrapped.
  int64_t integer(int64_t lo, int64_t hi) const;
  bool boolean() const;
  std::string text() const;
  Vec3 vec3() const;
  /// [x, y, z], each within its range.
  Vec3 vec3(const NumberRange& x, const NumberRange& y, const NumberRange& z) const;
  Color color() const;  ///< [r, g, b] or [r, g, b, a], each 0..1

  // Optional members: the default when the member is missing.
  float number(const char* key, float def, const NumberRange& range) const;
  bool boolean(const char* key, bool def) const;
  Vec3 vec3(const char* key, Vec3 def) const;
  Color color(const char* key, Color def) const;

 private:
  void requireObject() const;
  const nlohmann::json* value_;
  std::string file_;
  std::string field_;
};

/// Parses `dir`/`relative`; the error names `relative`.
nlohmann::json readJsonFile(const std::string& dir, const std::string& relative);
/// Parses `text`, the contents of `file`. A key given twice in one object is an error that
/// names it: the parser alone would keep the last one and silently drop the first.
nlohmann::json parseJsonText(const std::string& text, const std::string& file);

}  // namespace curbside
