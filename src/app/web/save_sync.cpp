/*
 * Keeps the data folder in step with IndexedDB through Emscripten's IDBFS. Loading and writing
 * finish asynchronously: JavaScript calls the exported functions, which pass the result to the
 * object registered by load(). A fingerprint of the folder decides when afterFrame() starts a
 * write, and nothing is written until a load has succeeded.
 */
#include "app/web/save_sync.h"

#include <emscripten.h>

#include <filesystem>
#include <iostream>
#include <system_error>

namespace curbside::web {

namespace {

// The exported callbacks carry no object, so load() sets this before starting the script.
SaveSync* gSaves = nullptr;  // the page has one data folder

// Multiplying after each xor makes the result depend on the order of the values; overflow simply
// wraps.
uint64_t mix(uint64_t hash, uint64_t value) { return (hash ^ value) * 1099511628211ull; }

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void curbside_web_saves_loaded(const char* error) {
  if (gSaves) gSaves->loaded(error);
}

extern "C" EMSCRIPTEN_KEEPALIVE void curbside_web_saves_written(const char* error) {
  if (gSaves) gSaves->written(error);
}

void SaveSync::load(std::function<void()> ready) {
  gSaves = this;
  // Stored before the script runs, because its catch branch answers before load() returns.
  ready_ = std::move(ready);
  std::error_code ignored;
  // The mount needs an existing folder.
  std::filesystem::create_directories(folder_, ignored);
  // clang-format off
  EM_ASM({
    const folder = UTF8ToString($0);
    const answer = (error) => {
      const text = error ? String(error.message || error) : "";
      const bytes = lengthBytesUTF8(text) + 1;
      const p = _malloc(bytes);
      stringToUTF8(text, p, bytes);
      _curbside_web_saves_loaded(p);
      _free(p);
    };
    try {
      if (typeof indexedDB === "undefined") throw new Error("this browser has no IndexedDB");
      FS.mount(IDBFS, {}, folder);
      // True copies from IndexedDB into memory; write() passes false for the other direction.
      FS.syncfs(true, answer);
    } catch (e) {
      answer(e);
    }
  }, folder_.c_str());
  // clang-format on
}

void SaveSync::loaded(const char* error) {
  persistent_ = !error || !*error;
  if (!persistent_)
    std::cerr << "warn: saves: IndexedDB cannot keep " << folder_ << " (" << error
              << "); progress lasts until the page closes\n";
  // Taken once the files are in place, so restoring them does not count as a change.
  written_ = fingerprint();
  // Emptied before the call, so the callback runs once even if it starts another load.
  if (ready_) std::exchange(ready_, nullptr)();
}

// Hashes paths, sizes and modification times, not contents: rewriting 40 bytes with 40 others
// shows through the time alone. Folders count by path.
uint64_t SaveSync::fingerprint() const {
  namespace fs = std::filesystem;
  uint64_t hash = 1469598103934665603ull;
  std::error_code ec;
  // The error_code forms end the walk on a failure instead of throwing.
  for (fs::recursive_directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path& path = it->path();
    for (const char c : path.string()) hash = mix(hash, static_cast<unsigned char>(c));
    std::error_code fileError;
    if (!it->is_regular_file(fileError)) continue;
    hash = mix(hash, it->file_size(fileError));
    hash =
        mix(hash, static_cast<uint64_t>(it->last_write_time(fileError).time_since_epoch().count()));
  }
  return hash;
}

void SaveSync::afterFrame() {
  if (!persistent_ || writing_) return;
  if (fingerprint() != written_) write();
}

void SaveSync::write() {
  writing_ = true;
  // Recorded before the sync starts, so a change made while it runs differs from this and is
  // written next.
  written_ = fingerprint();
  // clang-format off
  EM_ASM({
    Module.savesState = "writing";
    FS.syncfs(false, (error) => {
      Module.savesState = error ? "failed" : "kept";
      const text = error ? String(error.message || error) : "";
      const bytes = lengthBytesUTF8(text) + 1;
      const p = _malloc(bytes);
      stringToUTF8(text, p, bytes);
      _curbside_web_saves_written(p);
      _free(p);
    });
  });
  // clang-format on
}

void SaveSync::written(const char* error) {
  // Cleared on failure too, or no later write could start.
  writing_ = false;
  if (!error || !*error) return;
  // The next change writes the whole folder again, this one's files included.
  if (onLost)
    onLost(error);
  else
    std::cerr << "error: saves: IndexedDB could not keep " << folder_ << ": " << error << '\n';
}

}  // namespace curbside::web
