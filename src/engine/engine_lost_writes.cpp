// What the engine does when a write to the data folder is lost: it says so on the trace
// every time, lets the run's status know, and tells the player once that progress is not
// being saved, then plays on.
#include <fmt/format.h>

#include "engine/engine.h"

namespace curbside {

void Engine::reportLostWrite(std::string_view message) {
  if (std::this_thread::get_id() != mainThread_) {
    post([this, line = std::string(message)] { reportLostWrite(line); });
    return;
  }
  emit("error", message);
  if (onLostWrite) onLostWrite();
}

void Engine::storeWriteFailed(const PrefWriteResult& result) {
  reportLostWrite(result.message);
  if (std::exchange(toldUnsaved_, true)) return;
  tellPlayer(fmt::format("progress could not be saved: {}", result.cause));
}

void Engine::tellPlayer(std::string_view text) {
  emit("log", text);
  playerNotices_.emplace_back(text);
}

}  // namespace curbside
