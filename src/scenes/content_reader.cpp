#include "scenes/content_reader.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <fstream>

namespace curbside {

void JsonField::fail(const std::string& reason) const {
  throw ContentError(fmt::format("{}: {}: {}", file_, field_, reason));
}

void JsonField::requireObject() const {
  if (!value_->is_object()) fail("expected an object");
}

bool JsonField::has(const char* key) const {
  requireObject();
  return value_->contains(key);
}

JsonField JsonField::operator[](const char* key) const {
  requireObject();
  std::string path = field_.empty() || field_ == "(file)" ? key : field_ + "." + key;
  auto it = value_->find(key);
  if (it == value_->end()) JsonField(*value_, file_, path).fail("missing");
  return JsonField(*it, file_, path);
}

JsonField JsonField::at(size_t i) const {
  return JsonField((*value_)[i], file_, fmt::format("{}[{}]", field_, i));
}

size_t JsonField::size() const {
  if (!value_->is_array()) fail("expected a list");
  return value_->size();
}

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

float JsonField::number() const {
  if (!value_->is_number()) fail("expected a number");
  double d = value_->get<double>();
  if (!std::isfinite(d)) fail("expected a finite number");
  return static_cast<float>(d);
}

float JsonField::positiveNumber() const {
  float f = number();
  if (f <= 0) fail("must be above 0");
  return f;
}

int JsonField::integer() const {
  if (!value_->is_number_integer()) fail("expected a whole number");
  return value_->get<int>();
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

Color JsonField::color() const {
  if (!value_->is_array() || (value_->size() != 3 && value_->size() != 4))
    fail("expected [r, g, b] or [r, g, b, a]");
  float c[4] = {1, 1, 1, 1};
  for (size_t i = 0; i < value_->size(); ++i) {
    c[i] = at(i).number();
    if (c[i] < 0 || c[i] > 1) at(i).fail("must be between 0 and 1");
  }
  return {c[0], c[1], c[2], c[3]};
}

float JsonField::number(const char* key, float def) const {
  return has(key) ? (*this)[key].number() : def;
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

nlohmann::json readJsonFile(const std::string& dir, const std::string& relative) {
  std::ifstream in(dir + "/" + relative);
  if (!in) throw ContentError(fmt::format("{}: (file): cannot be read", relative));
  try {
    return nlohmann::json::parse(in);
  } catch (const nlohmann::json::parse_error& e) {
    throw ContentError(fmt::format("{}: (file): not valid JSON (byte {})", relative, e.byte));
  } catch (const nlohmann::json::exception& e) {
    // A number too large for a double, for one: still the file's fault, not a crash.
    throw ContentError(fmt::format("{}: (file): not valid JSON ({})", relative, e.what()));
  }
}

}  // namespace curbside
