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

/// What a write did. A write that was not stored leaves the store as it was.
struct [[nodiscard]] PrefWriteResult {
  bool stored = true;
  std::string message;  ///< when not stored: one line naming the store, the key and the cause
  std::string cause;    ///< when not stored: the cause in a player's words ("the disk is full")
};

/// Where the values live. Implementations: in memory (tests, the runner's default) and
/// SQLite in the data folder.
class PrefBackend {
 public:
  virtual ~PrefBackend() = default;
  virtual std::optional<PrefValue> read(std::string_view key) const = 0;
  /// Stores and commits at once; a stored write is durable when this returns, and one that
  /// was not stored is not seen by read() or list() either.
  virtual PrefWriteResult write(std::string_view key, PrefValue value) = 0;
  /// Every entry, sorted by key.
  virtual std::vector<PrefEntry> list() const = 0;
};

std::unique_ptr<PrefBackend> makeMemoryPrefs();

/// Result of opening the store in a data folder.
struct OpenedPrefs {
  std::unique_ptr<PrefBackend> backend;  ///< null when the folder is unusable
  std::string error;                     ///< one line naming the folder, when backend is null
  std::string warning;                   ///< set when a corrupt file was moved aside
  /// One line per stored value the game cannot use (a hand-edited row of the wrong type or
  /// out of range), naming its key and value: such a key reads as missing.
  std::vector<std::string> unusableValues;
};
/// Opens (creating as needed) `dataDir`/prefs.db. A file that is not a readable database,
/// or a database that is not the game's store, is renamed with ".corrupt-" and a timestamp
/// and a fresh store is made.
OpenedPrefs openSqlitePrefs(const std::string& dataDir);

/// The game's view of the store: exactly the five operations.
class Prefs {
 public:
  explicit Prefs(PrefBackend& backend) : backend_(&backend) {}
  /// Stored integer, or 0 when missing or stored as a float.
  int GetInt(std::string_view key) const { return GetInt(key, 0); }
  int GetInt(std::string_view key, int def) const;
  void SetInt(std::string_view key, int value);
  /// Stored float, or the default when missing, stored as an integer or not finite (no
  /// volume is NaN or infinite).
  float GetFloat(std::string_view key, float def) const;
  void SetFloat(std::string_view key, float value);

  /// Told of every write that was stored (the runner's `pref:` trace line).
  std::function<void(std::string_view key, const PrefValue&)> onWrite;
  /// Told of every write that was not; without one, the failure is an error line of the log.
  std::function<void(std::string_view key, const PrefWriteResult&)> onWriteFailed;
  PrefBackend& backend() const { return *backend_; }
  void setBackend(PrefBackend& b) { backend_ = &b; }

 private:
  void write(std::string_view key, PrefValue value);
  void warnOnce(std::string_view key, const std::string& text) const;
  PrefBackend* backend_;
  mutable std::set<std::string, std::less<>> warned_;  // keys already reported unusable
};

/// The text of a value as the trace and `prefs` show it ("5", "0.5").
std::string formatPrefValue(const PrefValue& v);

}  // namespace curbside
