// Random play: a seeded stream of what a player can do (taps, held pedals, sliders, driving,
// ad outcomes, restarts), with frames between the events and the game's standing rules
// checked after every frame. The same seed gives the same run, so a broken rule is replayed
// by giving its seed again.
//
// The rules checked:
//   - "UnlockLevel" and every "Completedlevel" key never fall; "TotalCash" is never below 0;
//   - a scene holds at most one gameplay controller;
//   - the time scale is 1 or 0, and 0 only in a level while a pause, settings, out-of-time
//     or extra-time panel is open (or the level-failed panel a time-out ran into);
//   - every object or component reference in a component's fields is empty or names an
//     object of the running scene;
//   - a restart leaves no object or component of the ended game behind;
//   - nothing the game does throws.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <map>
#include <string>
#include <string_view>

#include "app/game.h"
#include "gameplay/session/timer1.h"

namespace CLI {
class App;
}

namespace curbside {

struct MonkeyOptions {
  uint64_t seed = 1;
  int events = 1000;
  GameOptions game;    ///< the store stays in memory unless game.dataDir is set
  bool trace = false;  ///< print every trace line and event as it happens
};

struct MonkeyResult {
  bool ok = true;
  int event = 0;          ///< 1-based number of the event the broken rule followed
  std::string eventText;  ///< that event, as the trace names it
  std::string broken;     ///< the rule and what was seen
  int events = 0;         ///< events played: fewer than asked when a rule broke
  uint64_t frames = 0;
  uint64_t traceLines = 0;
  int restarts = 0;
  std::map<std::string, int> sceneLoads;  ///< times each scene became the active one
  uint64_t hash = 0;   ///< of every event and trace line: equal runs have equal hashes
  int lostWrites = 0;  ///< writes to the data folder that were lost
};

/// The standing rules, checked after every frame and on every store write.
class MonkeyRules {
 public:
  /// Starts from what the store already holds (progress never falls below it).
  explicit MonkeyRules(const PrefBackend& store);
  /// A store write as the trace shows it: "KEY=VALUE".
  void onWrite(std::string_view text);
  /// The rules that hold in the running game between frames. The references of components
  /// other than the gameplay controller are looked at on every tenth call.
  void afterFrame(const Engine& engine);
  /// After a shutdown nothing of the ended game is left: `leftInRun` live objects and
  /// components of its run is a broken rule unless it is 0.
  void afterShutdown(size_t leftInRun);
  /// The first rule broken since the last call, or empty.
  std::string takeBroken();

 private:
  void fail(std::string what);
  std::map<std::string, double, std::less<>> progress_;  // highest value of each progress key
  // The level clock seen last: hiding the HUD at a time-out's end hides the clock from
  // lookups, but its state still tells why the game stands still.
  Ref<Timer1> clock_;
  std::string broken_;
  uint64_t frames_ = 0;
};

/// Plays `options.events` events. Trace lines (with `options.trace`) go to `out`. Lets
/// ContentError and DataDirError through.
MonkeyResult runMonkey(const MonkeyOptions& options, std::ostream& out);

/// One line: seed, events, frames, restarts, scenes reached and the hash.
std::string monkeySummary(const MonkeyOptions& options, const MonkeyResult& result);

/// The `monkey` subcommand's own flags (the game's are added beside them).
void addMonkeyOptions(CLI::App& command, MonkeyOptions& options);

/// The whole `curbside monkey`: exit 0 when every rule held, 1 on a broken rule (seed, event
/// and rule on `err`), 2 on a content or data-folder error, kLostWriteStatus when every rule
/// held but a write to the data folder was lost.
int runMonkeyCommand(const MonkeyOptions& options, std::ostream& out, std::ostream& err);

}  // namespace curbside
