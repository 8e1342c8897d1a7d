/*
 * Reads JSON values strictly, with each value carrying its file name and its path so that a failed
 * check throws a ContentError saying where the fault is. A caller gets a document from
 * readJsonFile or parseJsonText, wraps its root in a JsonField and walks down with operator[] and
 * at(), which extend the path. The typed getters at the end of the walk check kind and range
 * before they return a plain value.
 */
#include "scenes/content_reader.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include "scenes/json_duplicate_keys.h"

namespace curbside {

// Does not return: the checks in this class rely on the throw to keep the code after them from
// running on a bad value.
void JsonField::fail(const std::string& reason) const {
  throw ContentError(fmt::format("{}: {}: {}", file_, field_, reason));
}

void JsonField::requireObject() const {
  if (!value_->is_object()) fail("expected an object");
}

// A member set to null counts as present, so the getters with a default reject it instead of using
// the default. Asking a value that is not an object is an error, not false.
bool JsonField::has(const char* key) const {
  requireObject();
  return value_->contains(key);
}

JsonField JsonField::operator[](const char* key) const {
  requireObject();
  // At the root the key stands alone, as in "cars"; deeper down it is appended, so
  // "cars[0].tuning" and "mass" give "cars[0].tuning.mass".
  std::string path = field_.empty() || field_ == "(file)" ? key : field_ + "." + key;
  auto it = value_->find(key);
  // The temporary field exists for its path, so that the error names the absent member and not its
  // parent.
  if (it == value_->end()) JsonField(*value_, file_, path).fail("missing");
  return JsonField(*it, file_, path);
}

// Checks neither the kind nor the index: call size() first and keep i below it.
JsonField JsonField::at(size_t i) const {
  return JsonField((*value_)[i], file_, fmt::format("{}[{}]", field_, i));
}

size_t JsonField::size() const {
  if (!value_->is_array()) fail("expected a list");
  return value_->size();
}

// Exactly `most` entries still pass. Calling this before the loop refuses an oversized list before
// any entry is read.
size_t JsonField::size(size_t most) const {
  const size_t n = size();
  if (n > most) fail(fmt::format("{} entries, at most {}", n, most));
  return n;
}

// Throws at the first key not in the list. Without this a misspelt optional member, such as
// "refuelPrize", would silently leave the default in force.
void JsonField::allowOnly(std::initializer_list<const char*> allowed) const {
  requireObject();
  for (auto it = value_->begin(); it != value_->end(); ++it) {
    bool known =
        std::any_of(allowed.begin(), allowed.end(), [&](const char* k) { return it.key() == k; });
    if (!known) {
      std::string path = field_.empty() || field_ == "(file)" ? it.key() : field_ + "." + it.key();
      JsonField(it.value(), file_, path).fail("unknown field");
    }
  }
}

namespace {

double finiteNumber(const JsonField& field, const nlohmann::json& value) {
  if (!value.is_number()) field.fail("expected a number");
  const double d = value.get<double>();
  // A NaN compares false with both bounds and would slip through the range tests, so it has to be
  // stopped here.
  if (!std::isfinite(d)) field.fail("expected a finite number");
  return d;
}

}  // namespace

float JsonField::number() const {
  const double d = finiteNumber(*this, *value_);
  // Past the float's largest the value would become infinite in the game.
  if (std::abs(d) > std::numeric_limits<float>::max()) fail("too large a number");
  return static_cast<float>(d);
}

float JsonField::number(const NumberRange& range) const {
  // Checked as the double the file holds, before it is narrowed to a float.
  const double d = finiteNumber(*this, *value_);
  // With aboveLo the lower bound itself is refused: a tank capacity of 0 fails and 1000 passes,
  // while a consumption rate of 0, whose range lacks the flag, is accepted.
  if (range.aboveLo) {
    if (d <= range.lo) fail(fmt::format("must be above {}", range.lo));
    if (d > range.hi) fail(fmt::format("must be at most {}", range.hi));
  } else if (d < range.lo || d > range.hi) {
    fail(fmt::format("must be between {} and {}", range.lo, range.hi));
  }
  return static_cast<float>(d);
}

// Goes by how the number is written: 5 is accepted, but 5.0 is parsed as a floating-point number
// and refused.
int64_t JsonField::integer(int64_t lo, int64_t hi) const {
  if (!value_->is_number_integer()) fail("expected a whole number");
  auto outOfRange = [&] { fail(fmt::format("must be between {} and {}", lo, hi)); };
  int64_t v = 0;
  if (value_->is_number_unsigned()) {
    const uint64_t u = value_->get<uint64_t>();
    // The parser stores non-negative integers as unsigned. One past the int64_t maximum would turn
    // negative in the cast below, so it is refused first.
    if (u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) outOfRange();
    v = static_cast<int64_t>(u);
  } else {
    v = value_->get<int64_t>();
  }
  if (v < lo || v > hi) outOfRange();
  return v;
}

bool JsonField::boolean() const {
  if (!value_->is_boolean()) fail("expected true or false");
  return value_->get<bool>();
}

std::string JsonField::text() const {
  if (!value_->is_string()) fail("expected a text");
  return value_->get<std::string>();
}

Vec3 JsonField::vec3() const {
  if (!value_->is_array() || value_->size() != 3) fail("expected [x, y, z]");
  return {at(0).number(), at(1).number(), at(2).number()};
}

// Each axis has its own range, and an error names the entry at fault, such as "position[1]" for y.
Vec3 JsonField::vec3(const NumberRange& x, const NumberRange& y, const NumberRange& z) const {
  if (!value_->is_array() || value_->size() != 3) fail("expected [x, y, z]");
  return {at(0).number(x), at(1).number(y), at(2).number(z)};
}

Color JsonField::color() const {
  if (!value_->is_array() || (value_->size() != 3 && value_->size() != 4))
    fail("expected [r, g, b] or [r, g, b, a]");
  // Alpha starts at 1 and is overwritten only by a fourth entry, so [0.8, 0.2, 0.1] comes out
  // opaque.
  float c[4] = {1, 1, 1, 1};
  for (size_t i = 0; i < value_->size(); ++i) {
    c[i] = at(i).number();
    if (c[i] < 0 || c[i] > 1) at(i).fail("must be between 0 and 1");
  }
  return {c[0], c[1], c[2], c[3]};
}

// The default covers an absent member only; it is returned without a range check, while a member
// that is present must pass in full.
float JsonField::number(const char* key, float def, const NumberRange& range) const {
  return has(key) ? (*this)[key].number(range) : def;
}
bool JsonField::boolean(const char* key, bool def) const {
  return has(key) ? (*this)[key].boolean() : def;
}
Vec3 JsonField::vec3(const char* key, Vec3 def) const {
  return has(key) ? (*this)[key].vec3() : def;
}
Color JsonField::color(const char* key, Color def) const {
  return has(key) ? (*this)[key].color() : def;
}

nlohmann::json parseJsonText(const std::string& text, const std::string& file) {
  nlohmann::json doc;
  try {
    doc = nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    // parse_error derives from the library's general exception, so its handler must come first for
    // the byte position to be reported.
    throw ContentError(fmt::format("{}: (file): not valid JSON (byte {})", file, e.byte));
  } catch (const nlohmann::json::exception& e) {
    // A number too large for a double, for one: still the file's fault, not a crash.
    throw ContentError(fmt::format("{}: (file): not valid JSON ({})", file, e.what()));
  }
  // Searches the text itself, because the parsed object holds one value per key and no longer
  // shows a repeat.
  if (const auto twice = findDuplicateKey(text))
    throw ContentError(
        fmt::format("{}: {}: the key \"{}\" is given twice", file, twice->path, twice->key));
  return doc;
}

// Errors carry the path relative to the content folder, so their text is the same wherever the
// folder lies.
nlohmann::json readJsonFile(const std::string& dir, const std::string& relative) {
  std::ifstream in(dir + "/" + relative);
  if (!in) throw ContentError(fmt::format("{}: (file): cannot be read", relative));
  std::stringstream text;
  text << in.rdbuf();
  return parseJsonText(text.str(), relative);
}

}  // namespace curbside
