// The in-memory store: tests and the runner's default, gone when the process ends.
#include <map>

#include "storage/prefs.h"

namespace curbside {
namespace {

// Keeps values in an ordered map, so list() comes out sorted by key as PrefBackend promises. The
// transparent comparator lets find() take a string_view without building a string.
class MemoryPrefs final : public PrefBackend {
 public:
  std::optional<PrefValue> read(std::string_view key) const override {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
  }

  PrefWriteResult write(std::string_view key, PrefValue value) override {
    auto it = values_.find(key);
    if (it != values_.end()) {
      it->second = value;
    } else {
      // Only a new key needs its own string, because the caller's view may not outlive the call.
      values_.emplace(std::string(key), value);
    }
    // A default result has stored set to true.
    return {};
  }

  std::vector<PrefEntry> list() const override {
    std::vector<PrefEntry> out;
    out.reserve(values_.size());
    for (const auto& [k, v] : values_) out.push_back({k, v});
    return out;
  }

 private:
  std::map<std::string, PrefValue, std::less<>> values_;
};

}  // namespace

std::unique_ptr<PrefBackend> makeMemoryPrefs() { return std::make_unique<MemoryPrefs>(); }

}  // namespace curbside
