// The headless runner: plays the game at a fixed frame time, follows a script and prints a
// trace, one line per thing that happened: "[SSS.sss] KIND: TEXT".
//
// Commands and expectation kinds live in a registry so each area adds its own from its own
// file. Every area has one registration function, called once before the first script runs:
//   registerAdsRunnerCommands        src/app/runner_ads_commands.cpp
//   registerGameplayRunnerCommands   src/app/runner_gameplay_commands.cpp
//   registerMenusRunnerCommands      src/app/runner_menus_commands.cpp
//   registerParkingRunnerCommands    src/app/runner_parking_commands.cpp
// Each of those files starts as an empty stub; the area's owner replaces its body. The
// functions are referenced by name (not weak symbols, not static registrars) because the
// app is a static library and the linker drops members nothing refers to.
#pragma once

#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "app/game.h"
#include "app/number_ranges.h"
#include "app/script_parser.h"
#include "engine/reflect.h"

namespace curbside {

class Component;
class Engine;
class GameObject;

/// What a reference in a script names: an object, and the component it came through when
/// it was a component field (`Class.field` holding a Text, a Button...).
struct ResolvedRef {
  GameObject* object = nullptr;
  Component* component = nullptr;
};

/// One printed trace line.
struct TraceLine {
  double stamp = 0;  ///< runner seconds
  std::string kind;
  std::string text;
  std::string printed;  ///< the whole line as printed, without the newline
};

class Runner;

/// What a command sees: the running game, the trace and the helpers every command shares.
class RunnerContext {
 public:
  explicit RunnerContext(Runner& runner) : runner_(runner) {}

  // The game.
  Game& game();
  /// The running game's engine; launches the game first when it is not running yet.
  Engine& engine();
  bool launched() const;
  /// Starts the game (shutting down a running one): scene 0, or the long-lived objects and
  /// then `scene`. Script error for a scene not in the list.
  void launch(const std::optional<std::string>& scene);
  /// Ends the game as a quit would and launches it again as it was last launched.
  void restart();
  /// The player's car: the active object tagged "Player", or null.
  GameObject* playerCar();

  // Time.
  /// Runs `n` frames of the fixed frame time.
  void runFrames(int n);
  /// Runs frames until `done` holds (checked before each frame) or `seconds` of runner
  /// time pass; returns whether it held.
  bool runUntil(const std::function<bool()>& done, double seconds);
  double clock() const;     ///< runner seconds since the run started
  float frameTime() const;  ///< seconds per frame, usually 1/60

  // Trace.
  /// Prints a trace line stamped with the runner's clock.
  void emit(std::string_view kind, std::string_view text);
  const std::vector<TraceLine>& trace() const;
  /// A failed expectation: prints "expect: FAIL line N: expected E, found F" and goes on.
  void fail(const std::string& expected, const std::string& found);
  /// Stops the script: "script:LINE: message", exit status 2.
  [[noreturn]] void scriptError(const std::string& message) const;
  int line() const;  ///< the script line being run

  // Arguments of the current command.
  /// Whether argument `i` was written in double quotes.
  bool quoted(size_t i) const;
  /// For a command that hands the words after its first `n` to another (as `expect` does):
  /// argument i of the callee is argument i + n of the line. Reset for each line.
  void shiftArgs(size_t n) { argShift_ += n; }
  /// Requires between `min` and `max` arguments (script error otherwise).
  void requireArgs(const std::vector<std::string>& args, size_t min, size_t max,
                   std::string_view usage) const;
  int parseInt(const std::string& text) const;
  /// An integer within `range`, or a script error naming the range.
  int parseInt(const std::string& text, NumberRange range) const;
  /// A finite number: an integer, or a float when it has a '.'.
  double parseNumber(const std::string& text) const;
  /// A number within `range`, or a script error naming the range.
  double parseNumber(const std::string& text, NumberRange range) const;
  /// A script error naming the range when `value` (read from `text`) is outside it.
  void requireRange(const std::string& text, double value, NumberRange range) const;
  /// A value as operations take them: integer, float (with '.'; finite as a float),
  /// true/false, or a quoted string (argument `i` of the current command).
  Value parseValue(const std::vector<std::string>& args, size_t i) const;

  // References.
  /// `Class.field` (a field of the active instance of Class), `#tag` (nearest active object
  /// with that tag to the player's car), `@Class` (nearest active object carrying that
  /// component) or an object path from the scene root ("Canvas/Pause/Resume", inactive
  /// objects too). Script error when nothing matches.
  ResolvedRef resolveRef(const std::string& ref);
  GameObject& resolveObject(const std::string& ref);
  /// The one active instance of a component class, or a script error.
  Component& activeInstance(const std::string& className);
  /// Splits "Class.member", or a script error.
  std::pair<std::string, std::string> splitMember(const std::string& ref) const;

  /// State a command keeps for the rest of the run (one T per run, made on first use), e.g.
  /// the `drive` input or settings a set-up command leaves for the launch.
  template <class T>
  T& state() {
    auto& slot = stateSlot(typeid(T));
    if (!slot) slot = std::make_shared<T>();
    return *static_cast<T*>(slot.get());
  }

 private:
  friend class Runner;
  std::shared_ptr<void>& stateSlot(const std::type_info& type);
  Runner& runner_;
  size_t argShift_ = 0;
};

/// A script command: gets its arguments (the words after the command name).
using RunnerCommand = std::function<void(RunnerContext&, const std::vector<std::string>& args)>;

/// Adds a command. Set-up commands may come before `launch` and do not launch the game;
/// every other command launches it first when it is not running. A later registration of the
/// same name replaces the earlier one.
void registerRunnerCommand(std::string name, RunnerCommand command, bool setupAllowed = false);

/// Adds an `expect KIND ...` kind; it gets the words after KIND. Call ctx.fail() on a miss.
void registerExpectKind(std::string kind, RunnerCommand check, bool setupAllowed = false);

/// Called on every launch (and restart) once the engine exists, before the first scene is
/// built: the place to hand set-up commands' settings to the engine's services.
void registerLaunchHook(std::function<void(RunnerContext&, Engine&)> hook);

// Area registration functions (see the top of this file).
void registerAdsRunnerCommands();
void registerGameplayRunnerCommands();
void registerMenusRunnerCommands();
void registerParkingRunnerCommands();

/// Comparison operators of expectations: == != < <= > >=.
bool isComparison(std::string_view op);
/// Compares two numbers; == and != allow float rounding (a relative 1e-5).
bool compareNumbers(double a, std::string_view op, double b);

/// Plays a script against a game. One Runner per run.
class Runner {
 public:
  /// Trace lines go to `out` as they happen.
  Runner(GameOptions options, std::ostream& out);
  ~Runner();

  /// Runs the whole script. Returns 0 when every expectation held, 1 otherwise. Throws
  /// ScriptError on a script error; lets ContentError and DataDirError through.
  int run(const Script& script);

  /// The game, created on the first use (it opens the store).
  Game& game();
  bool launched() const { return launched_; }
  void launch(std::optional<std::string> scene);
  void restart();
  void runFrames(int n);
  bool runUntil(const std::function<bool()>& done, double seconds);
  double clock() const { return static_cast<double>(frames_) / options_.fps; }
  float frameTime() const { return 1.0f / static_cast<float>(options_.fps); }
  void emit(std::string_view kind, std::string_view text);
  const std::vector<TraceLine>& trace() const { return trace_; }
  int failures() const { return failures_; }

 private:
  friend class RunnerContext;
  void runLine(const ScriptLine& line);

  GameOptions options_;
  std::ostream& out_;
  std::unique_ptr<Game> game_;
  bool launched_ = false;
  bool closing_ = false;
  std::optional<std::string> launchScene_;
  uint64_t frames_ = 0;
  std::vector<TraceLine> trace_;
  int failures_ = 0;
  const ScriptLine* current_ = nullptr;
  std::unordered_map<std::type_index, std::shared_ptr<void>> state_;
  RunnerContext ctx_{*this};
};

/// Runs `body` and turns what may end a run early into its one-line message on `err` and exit
/// status 2: script errors ("script:LINE: ..."), content and data-folder errors, and any other
/// exception ("error: ..."). `out` is flushed first, so the trace comes before the message.
int reportRunErrors(std::ostream& out, std::ostream& err, const std::function<int()>& body);

/// The whole `curbside run`: reads the file, runs it, prints script, content and data-folder
/// errors on `err`. Returns the exit status (0, 1, 2, or kLostWriteStatus).
int runScriptFile(const std::string& path, const GameOptions& options, std::ostream& out,
                  std::ostream& err);

}  // namespace curbside
