#include "scenes/json_duplicate_keys.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>
#include <set>
#include <vector>

namespace curbside {

namespace {

/// Where the reader stands: one entry per open object or list.
struct JsonPlace {
  bool object = false;
  std::set<std::string> keys;  ///< of an object, so far
  std::string key;             ///< of an object: the member being read
  size_t index = 0;            ///< of a list: the element being read
};

// A SAX reader that keeps only the open objects' keys, so that a list of a million elements
// costs one pass (the parser's own callback hook rescans a list at each element's end).
class DuplicateKeyFinder : public nlohmann::json_sax<nlohmann::json> {
 public:
  std::optional<DuplicateKey> found;

  bool null() override { return element(); }
  bool boolean(bool) override { return element(); }
  bool number_integer(number_integer_t) override { return element(); }
  bool number_unsigned(number_unsigned_t) override { return element(); }
  bool number_float(number_float_t, const string_t&) override { return element(); }
  bool string(string_t&) override { return element(); }
  bool binary(binary_t&) override { return element(); }
  bool start_object(std::size_t) override {
    places_.emplace_back().object = true;
    return true;
  }
  bool key(string_t& k) override {
    JsonPlace& object = places_.back();
    object.key = k;
    if (object.keys.insert(k).second) return true;
    found = DuplicateKey{pathOf(), k};
    return false;  // the first one is enough
  }
  bool end_object() override { return close(); }
  bool start_array(std::size_t) override {
    places_.emplace_back();
    return true;
  }
  bool end_array() override { return close(); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
    return false;
  }

 private:
  bool element() {
    if (!places_.empty() && !places_.back().object) ++places_.back().index;
    return true;
  }
  bool close() {
    places_.pop_back();
    return element();
  }
  std::string pathOf() const {
    std::string path;
    for (const JsonPlace& p : places_) {
      if (p.object)
        path += (path.empty() ? "" : ".") + p.key;
      else
        path += fmt::format("[{}]", p.index);
    }
    return path;
  }
  std::vector<JsonPlace> places_;
};

}  // namespace

std::optional<DuplicateKey> findDuplicateKey(const std::string& text) {
  DuplicateKeyFinder finder;
  nlohmann::json::sax_parse(text, &finder);
  return finder.found;
}

}  // namespace curbside
