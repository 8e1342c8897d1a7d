// The data folder of the page (/data): kept in the browser's IndexedDB. Its files are read
// from there before the store opens, and written back after each change.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace curbside::web {

class SaveSync {
 public:
  explicit SaveSync(std::string folder) : folder_(std::move(folder)) {}

  const std::string& folder() const { return folder_; }
  /// Mounts the folder on IndexedDB and reads its files from there, then calls `ready` (on
  /// the main loop, later). A browser without IndexedDB (a private window, a refused
  /// permission) gets a folder that lasts until the page closes, and says so on stderr.
  void load(std::function<void()> ready);
  /// Writes the folder back to IndexedDB when a file in it changed since the last call; one
  /// write at a time, and a change during a write is written after it. The page's
  /// Module.savesState says "writing", then "kept" or "failed".
  void afterFrame();

  /// Told, with the reason, of each write the browser refused (without one, stderr is).
  std::function<void(const std::string& reason)> onLost;

  /// The browser's answers (from JavaScript).
  void loaded(const char* error);
  void written(const char* error);

 private:
  uint64_t fingerprint() const;
  void write();

  std::string folder_;
  std::function<void()> ready_;
  uint64_t written_ = 0;  // the fingerprint of what was last handed to the browser
  bool writing_ = false;
  bool persistent_ = false;
};

}  // namespace curbside::web
