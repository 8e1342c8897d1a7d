/*
 * Keeps one preference store for the life of a Game and builds a fresh engine over it at each
 * launch. The constructor settles the defaults and opens the store; launch then wires up the
 * engine before loading a scene. The store has to outlast the engine, so shutdown drops only the
 * engine.
 */
#include "app/game.h"

#include <fmt/format.h>

#include <ostream>

#include "gameplay/parking/ghost_shelf.h"
#include "scenes/scenes.h"

namespace curbside {

Game::Game(GameOptions options, TraceSink trace)
    : options_(std::move(options)), trace_(std::move(trace)) {
  if (options_.scenes.empty()) options_.scenes = sceneList();
  if (!options_.persistentObjects) options_.persistentObjects = buildPersistentObjects;
  if (options_.dataDir.empty()) {
    store_ = makeMemoryPrefs();
    return;
  }
  OpenedPrefs opened = openSqlitePrefs(options_.dataDir);
  if (!opened.backend) throw DataDirError(opened.error);
  store_ = std::move(opened.backend);
  // Without a sink there is nobody to tell; the store is already in place.
  if (!trace_) return;
  if (!opened.warning.empty()) trace_("error", opened.warning);
  for (const std::string& line : opened.unusableValues) trace_("warn", line);
}

int Game::exitStatus(int status, std::ostream& err) const {
  if (status != 0 || lostWrites_ == 0) return status;
  err << fmt::format("error: {} write{} to the data folder {} lost\n", lostWrites_,
                     lostWrites_ == 1 ? "" : "s", lostWrites_ == 1 ? "was" : "were");
  return kLostWriteStatus;
}

// Shuts down while the other members still stand, since teardown callbacks may still trace or
// count a lost write.
Game::~Game() { shutdown(); }

Engine& Game::engine() {
  if (!engine_) throw std::logic_error("the game is not running");
  return *engine_;
}

bool Game::hasScene(std::string_view name) const {
  for (const auto& s : options_.scenes)
    if (s.name == name) return true;
  return false;
}

void Game::launch(const std::optional<std::string>& scene) {
  shutdown();
  // A fresh run: everything run-wide starts as a new process has it.
  run_ = std::make_shared<RunState>();
  engine_ = std::make_unique<Engine>(*store_, options_.physics, run_);
  Engine& e = *engine_;
  e.trace = trace_;
  e.onLostWrite = [this] { countLostWrite(); };
  e.device().systemMemoryMB = options_.memoryMB;
  e.device().debugBuild = options_.debugBuild;
  e.setSceneList(options_.scenes);
  // Installed before a scene loads, so that its objects can find their services.
  if (options_.services) options_.services(e, options_.dataDir);
  e.run().get<GhostShelf>().dataDir = options_.dataDir;
  if (onEngineCreated) onEngineCreated(e);
  if (!scene) {
    e.loadSceneNow(options_.scenes.front().name);
    return;
  }
  // A named scene skips the first one, so the long-lived objects are built here instead.
  options_.persistentObjects(e);
  e.loadSceneNow(*scene);
}

void Game::shutdown() {
  // Destroying the engine tears the objects down as a quit does; its trace goes quiet
  // only after the last disable and destroy callback has had its say.
  engine_.reset();
}

}  // namespace curbside
