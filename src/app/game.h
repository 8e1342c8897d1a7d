// One run of the game: the preference store, and the engine over it from a launch to a
// shutdown. A restart shuts the engine down and launches a fresh one on the same store.
#pragma once

#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine.h"
#include "engine/physics/bullet_physics.h"
#include "services/sim/simulated_services.h"
#include "storage/prefs.h"

namespace curbside {

struct GameOptions {
  std::string dataDir;  ///< folder of the saved store; empty keeps the store in memory
  int memoryMB = 4096;  ///< the device's memory
  bool debugBuild = false;
  int fps = 60;  ///< frames per second of the runner's fixed frame time
  /// The scene list; empty means the game's own (tests put small scenes here).
  std::vector<SceneDef> scenes;
  /// The long-lived objects a launch into a named scene builds; null means the game's own.
  std::function<void(Engine&)> persistentObjects;
  /// The physics world each launch's engine runs; empty runs without physics.
  PhysicsFactory physics = makeBulletPhysics;
  /// Hands each launch's engine its services (ad networks, analytics, share bridge), given
  /// the data folder; the simulated ones by default, none when empty.
  std::function<void(Engine&, const std::string& dataDir)> services = installSimulatedServices;
};

/// The data folder cannot be created or written; the message is one line naming it.
struct DataDirError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

/// Exit status of a run in which every check held but a write to the data folder was lost
/// (a store write or a kept event): 0 would tell the player's progress was kept.
inline constexpr int kLostWriteStatus = 3;

/// Receives every trace-worthy event (kinds as Engine::trace).
using TraceSink = std::function<void(std::string_view kind, std::string_view text)>;

class Game {
 public:
  /// Opens the store: SQLite in options.dataDir, or in memory. Throws DataDirError. A
  /// corrupt store moved aside is reported on `trace` as an error line, each stored value
  /// the game cannot use as a warn line.
  Game(GameOptions options, TraceSink trace);
  ~Game();
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  /// Starts the game: at scene 0, or with the long-lived objects of a launch and then
  /// `scene`. A running game is shut down first.
  void launch(const std::optional<std::string>& scene = std::nullopt);
  /// Ends the game as a quit would: the engine and every object go; the store stays.
  void shutdown();
  bool running() const { return engine_ != nullptr; }
  /// The running engine (launch first).
  Engine& engine();
  /// The run of the last launch; it stays after a shutdown, so what outlived the engine
  /// can be counted. Null before the first launch.
  RunState* lastRun() { return run_.get(); }
  PrefBackend& store() { return *store_; }
  const GameOptions& options() const { return options_; }
  /// Whether the scene list has a scene of that name.
  bool hasScene(std::string_view name) const;

  /// Called on each launch once the engine is set up, before the first scene is built.
  std::function<void(Engine&)> onEngineCreated;

  /// Counts a write to the data folder that was lost; the engine's are counted on their own.
  void countLostWrite() { ++lostWrites_; }
  /// Writes lost since the store was opened, across launches.
  int lostWrites() const { return lostWrites_; }
  /// `status` when it is not 0 or nothing was lost; else kLostWriteStatus, with a line on
  /// `err` saying how many writes were lost.
  int exitStatus(int status, std::ostream& err) const;

 private:
  GameOptions options_;
  TraceSink trace_;
  std::unique_ptr<PrefBackend> store_;
  std::shared_ptr<RunState> run_;
  std::unique_ptr<Engine> engine_;
  int lostWrites_ = 0;
};

}  // namespace curbside
