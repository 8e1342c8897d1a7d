// What a simulated ad network does with each load and show: settable per ad kind (display)
// or per placement id (video), or for all at once, by tests, the runner and the window.
#pragma once

#include <map>
#include <mutex>
#include <string>
#include <string_view>

namespace curbside {

struct AdBehaviour {
  bool fill = true;      ///< off: every load fails with "No fill"
  double latency = 0.1;  ///< seconds on the engine's real clock from a call to its outcome
  std::string failLoad;  ///< non-empty: loads fail with this message
  std::string failShow;  ///< non-empty: shows fail with this message
};

/// What the simulated player does with a full-screen ad.
enum class PlayerAction { Watch, Skip, Close };
bool parsePlayerAction(std::string_view word, PlayerAction& out);

/// Behaviours by key, with a default for keys never set. Safe from any thread.
class AdBehaviourTable {
 public:
  /// The key a change to every kind or placement is made under.
  static constexpr std::string_view kAll = "all";

  AdBehaviour get(const std::string& key) const {
    std::lock_guard lock(mutex_);
    auto it = byKey_.find(key);
    return it == byKey_.end() ? default_ : it->second;
  }
  /// Applies `change` to `key`'s behaviour, or to every behaviour when `key` is "all".
  template <class F>
  void change(const std::string& key, F&& edit) {
    std::lock_guard lock(mutex_);
    if (key == kAll) {
      edit(default_);
      for (auto& entry : byKey_) edit(entry.second);
      return;
    }
    edit(byKey_.try_emplace(key, default_).first->second);
  }

 private:
  mutable std::mutex mutex_;
  AdBehaviour default_;
  std::map<std::string, AdBehaviour> byKey_;
};

inline bool parsePlayerAction(std::string_view word, PlayerAction& out) {
  if (word == "watch") return out = PlayerAction::Watch, true;
  if (word == "skip") return out = PlayerAction::Skip, true;
  if (word == "close") return out = PlayerAction::Close, true;
  return false;
}

}  // namespace curbside
