// The preference store: 32-bit integers and floats under text keys, each write committed
// at once. The game sees only the five operations of `Prefs`; tools use `PrefBackend`.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace curbside {

using PrefValue = std::variant<int32_t, float>;

struct PrefEntry {
  std::string key;
  PrefValue value;
};

/// Where the values live. Implementations: in memory (tests, the runner's default) and
/// SQLite in the data folder.
class PrefBackend {
 public:
  virtual ~PrefBackend() = default;
  virtual std::optional<PrefValue> read(std::string_view key) const = 0;
  /// Stores and commits at once; a write is durable when this returns.
  virtual void write(std::string_view key, PrefValue value) = 0;
  /// Every entry, sorted by key.
  virtual std::vector<PrefEntry> list() const = 0;
};

std::unique_ptr<PrefBackend> makeMemoryPrefs();

/// Result of opening the store in a data folder.
struct OpenedPrefs {
  std::unique_ptr<PrefBackend> backend;  ///< null when the folder is unusable
  std::string error;                     ///< one line naming the folder, when backend is null
  std::string warning;                   ///< set when a corrupt file was moved aside
};
/// Opens (creating as needed) `dataDir`/prefs.db. A file that is not a readable database
/// is renamed with ".corrupt-" and a timestamp and a fresh store is made.
OpenedPrefs openSqlitePrefs(const std::string& dataDir);

/// The game's view of the store: exactly the five operations.
class Prefs {
 public:
  explicit Prefs(PrefBackend& backend) : backend_(&backend) {}
  /// Stored integer, or 0 when missing or stored as a float.
  int GetInt(std::string_view key) const { return GetInt(key, 0); }
  int GetInt(std::string_view key, int def) const;
  void SetInt(std::string_view key, int value);
  /// Stored float, or the default when missing or stored as an integer.
  float GetFloat(std::string_view key, float def) const;
  void SetFloat(std::string_view key, float value);

  /// Told of every write (the runner's `pref:` trace line).
  std::function<void(std::string_view key, const PrefValue&)> onWrite;
  PrefBackend& backend() const { return *backend_; }
  void setBackend(PrefBackend& b) { backend_ = &b; }

 private:
  void warnMistyped(std::string_view key, const PrefValue& held, const char* wanted) const;
  PrefBackend* backend_;
  mutable std::set<std::string, std::less<>> warned_;  // keys already reported mistyped
};

/// The text of a value as the trace and `prefs` show it ("5", "0.5").
std::string formatPrefValue(const PrefValue& v);

}  // namespace curbside
