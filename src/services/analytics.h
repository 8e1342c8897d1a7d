// The analytics service as the game sees it: a dependency check that completes on a
// continuation off the main loop, a collection switch, and events by bare name.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace curbside {

/// Outcome of the dependency check: 0 available, every other value unavailable.
enum class DependencyStatus {
  Available = 0,
  UnavailableDisabled,
  UnavailableInvalid,
  UnavailableMissing,
  UnavailablePermission,
  UnavailableUpdaterequired,
  UnavailableUpdating,
  UnavailableOther,
};

inline constexpr std::string_view kDependencyStatusNames[] = {
    "Available",           "UnavailableDisabled",   "UnavailableInvalid",
    "UnavailableMissing",  "UnavailablePermission", "UnavailableUpdaterequired",
    "UnavailableUpdating", "UnavailableOther"};

inline std::string_view dependencyStatusName(DependencyStatus s) {
  int i = static_cast<int>(s);
  return i >= 0 && i < 8 ? kDependencyStatusNames[i] : std::string_view("UnavailableOther");
}
/// Reads a status by name or by number; false when it is neither.
inline bool parseDependencyStatus(std::string_view text, DependencyStatus& out) {
  for (int i = 0; i < 8; ++i)
    if (kDependencyStatusNames[i] == text || std::to_string(i) == text)
      return out = static_cast<DependencyStatus>(i), true;
  return false;
}

/// The service's default application instance.
struct AnalyticsApp {
  std::string name;
};

class AnalyticsService {
 public:
  virtual ~AnalyticsService() = default;
  /// Checks (and tries to fix) what the service depends on; returns at once. `continuation`
  /// runs on a thread of the service's own with the outcome.
  virtual void checkAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation) = 0;
  /// Safe from the continuation's thread.
  virtual const AnalyticsApp& defaultInstance() = 0;
  /// Safe from the continuation's thread.
  virtual void setAnalyticsCollectionEnabled(bool enabled) = 0;
  /// Hands over one event without parameters; may throw when it cannot be sent.
  virtual void logEvent(const std::string& name) = 0;
  /// Blocks until every continuation due by the engine clock's present reading has run.
  /// The simulated service needs it so headless runs repeat; a real one does nothing.
  virtual void settle() {}
};

}  // namespace curbside
