// The runner's loop, clock, trace and command registry.
#include "app/runner.h"

#include <fmt/format.h>

#include <cmath>
#include <map>
#include <ostream>

#include "app/runner_commands.h"
#include "scenes/content.h"

namespace curbside {

namespace {

struct CommandEntry {
  RunnerCommand run;
  bool setupAllowed = false;
};

struct Registry {
  std::map<std::string, CommandEntry, std::less<>> commands;
  std::vector<std::function<void(RunnerContext&, Engine&)>> launchHooks;
};

// Held in a function-local static, so the registry is built on first use and every Runner in the
// process shares it.
Registry& registry() {
  static Registry r;
  return r;
}

// Every area's commands, once, before the first script runs.
void registerAllRunnerCommands() {
  // The static's initialiser runs once per process. A second Runner must not register again:
  // commands would only be replaced, but launch hooks are appended and would run twice per launch.
  static const bool done = [] {
    registerCoreRunnerCommands();
    registerExpectRunnerCommands();
    registerPhysicsRunnerCommands();
    registerInputRunnerCommands();
    registerRotationRunnerCommands();
    registerAdsRunnerCommands();
    registerGameplayRunnerCommands();
    registerMenusRunnerCommands();
    registerParkingRunnerCommands();
    return true;
  }();
  (void)done;
}

// One trace line per line of output, whatever the text holds.
std::string oneLine(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    // A newline becomes a backslash and an n and a carriage return is dropped, so a CRLF between
    // two words prints as \n on one line.
    if (c == '\n')
      out += "\\n";
    else if (c != '\r')
      out += c;
  }
  return out;
}

}  // namespace

void registerRunnerCommand(std::string name, RunnerCommand command, bool setupAllowed) {
  registry().commands[std::move(name)] = {std::move(command), setupAllowed};
}

void registerLaunchHook(std::function<void(RunnerContext&, Engine&)> hook) {
  registry().launchHooks.push_back(std::move(hook));
}

bool isComparison(std::string_view op) {
  return op == "==" || op == "!=" || op == "<" || op == "<=" || op == ">" || op == ">=";
}

bool compareNumbers(double a, std::string_view op, double b) {
  // The tolerance scales with b but never drops below 1e-5: against 1000 it is 0.01, so 1000.005
  // counts as equal, while against 0.5 it is 0.00001.
  const bool equal = std::fabs(a - b) <= 1e-5 * std::max(1.0, std::fabs(b));
  if (op == "==") return equal;
  if (op == "!=") return !equal;
  // The strict operators exclude near-equal values, so 999.995 < 1000 is false while 999.995 <=
  // 1000 is true.
  if (op == "<") return a < b && !equal;
  if (op == "<=") return a < b || equal;
  if (op == ">") return a > b && !equal;
  if (op == ">=") return a > b || equal;
  return false;
}

// ---------------------------------------------------------------- the runner

Runner::Runner(GameOptions options, std::ostream& out) : options_(std::move(options)), out_(out) {
  // clock() and frameTime() divide by fps, so zero must not get past here.
  if (options_.fps <= 0) options_.fps = 60;
  registerAllRunnerCommands();
}

Runner::~Runner() {
  // The trace ends with what the script made happen, not with the teardown of the process.
  closing_ = true;
  // Destroyed by hand while the trace, the context and the commands' state still exist. Left to
  // member order, the game would outlive them, because it is declared first, and its callbacks use
  // this runner.
  game_.reset();
  state_.clear();
}

Game& Runner::game() {
  if (!game_) {
    game_ = std::make_unique<Game>(
        options_, [this](std::string_view kind, std::string_view text) { emit(kind, text); });
    // Set once, when the game is created. restart() keeps the same Game object, so this callback
    // serves later launches too, running the hooks in the order they were registered.
    game_->onEngineCreated = [this](Engine& engine) {
      for (auto& hook : registry().launchHooks) hook(ctx_, engine);
    };
  }
  return *game_;
}

void Runner::emit(std::string_view kind, std::string_view text) {
  if (closing_) return;
  TraceLine line;
  // The stamp is simulated time, not wall time: after 90 frames at 60 fps the line starts with
  // [001.500].
  line.stamp = clock();
  line.kind = std::string(kind);
  line.text = oneLine(text);
  // A line without text still reads "KIND:" ("quit:", "vibrate:"), so scripts can match it.
  line.printed = line.text.empty()
                     ? fmt::format("[{:07.3f}] {}:", line.stamp, line.kind)
                     : fmt::format("[{:07.3f}] {}: {}", line.stamp, line.kind, line.text);
  out_ << line.printed << '\n';
  out_.flush();  // a crash or a script error must not swallow what came before
  trace_.push_back(std::move(line));
}

void Runner::launch(std::optional<std::string> scene) {
  // Checked before anything is recorded: scriptError throws, so a bad name leaves launched_ and
  // launchScene_ as they were.
  if (scene && !game().hasScene(*scene)) ctx_.scriptError(fmt::format("no scene '{}'", *scene));
  launchScene_ = std::move(scene);
  // Set before the game launches, because launch hooks run inside that call and ctx.engine() would
  // otherwise start a second launch.
  launched_ = true;
  game().launch(launchScene_);
}

// Only the game starts over. The frame count, trace, failures and commands' state carry on, so
// stamps keep rising across a restart.
void Runner::restart() {
  game().shutdown();
  launched_ = false;
  launch(launchScene_);
}

void Runner::runFrames(int n) {
  if (!launched_) launch(std::nullopt);
  for (int i = 0; i < n; ++i) {
    ++frames_;  // lines written during a frame carry the time at its end
    game().engine().frame(frameTime());
  }
}

bool Runner::runUntil(const std::function<bool()>& done, double seconds) {
  // Rounds up to whole frames: 0.51 s at 60 fps is 30.6, so 31 frames. The small subtraction
  // absorbs floating-point error: 0.07 * 100 comes out just above 7 and would otherwise cost an
  // eighth frame.
  const auto limit = static_cast<uint64_t>(std::ceil(seconds * options_.fps - 1e-9));
  for (uint64_t i = 0; i < limit; ++i) {
    if (done()) return true;
    runFrames(1);
  }
  // Catches a condition that became true in the last frame. With zero seconds this is the only
  // check and no frame runs.
  return done();
}

void Runner::runLine(const ScriptLine& line) {
  // Points into the caller's script; line() and quoted() read it while the command runs.
  current_ = &line;
  ctx_.argShift_ = 0;
  auto& commands = registry().commands;
  auto it = commands.find(line.command);
  // scriptError throws, so the iterator is valid below.
  if (it == commands.end()) ctx_.scriptError(fmt::format("unknown command '{}'", line.command));
  if (!it->second.setupAllowed && !launched_) launch(std::nullopt);
  it->second.run(ctx_, line.args);
}

int Runner::run(const Script& script) {
  // Unknown commands stop the script before anything runs.
  for (const auto& line : script.lines) {
    if (!registry().commands.count(line.command))
      throw ScriptError(line.number, fmt::format("unknown command '{}'", line.command));
    // Only the kind is checked up front; a bare `expect` passes here and is left to the command
    // itself.
    if (line.command == "expect" && !line.args.empty() && !isExpectKind(line.args[0]))
      throw ScriptError(line.number, fmt::format("unknown expectation '{}'", line.args[0]));
  }
  // Creates the game even if the script holds only set-up commands, so a failure to create it
  // shows before any line runs.
  game();
  for (const auto& line : script.lines) runLine(line);
  current_ = nullptr;
  return failures_ > 0 ? 1 : 0;
}

// ---------------------------------------------------------------- the context

Game& RunnerContext::game() { return runner_.game(); }

Engine& RunnerContext::engine() {
  if (!runner_.launched()) runner_.launch(std::nullopt);
  return runner_.game().engine();
}

bool RunnerContext::launched() const { return runner_.launched(); }
void RunnerContext::launch(const std::optional<std::string>& scene) { runner_.launch(scene); }
void RunnerContext::restart() { runner_.restart(); }

// Unlike engine(), this does not launch the game; before a launch there is simply no car.
GameObject* RunnerContext::playerCar() {
  if (!runner_.launched()) return nullptr;
  return engine().findWithTag("Player");
}

void RunnerContext::runFrames(int n) { runner_.runFrames(n); }

bool RunnerContext::runUntil(const std::function<bool()>& done, double seconds) {
  return runner_.runUntil(done, seconds);
}

double RunnerContext::clock() const { return runner_.clock(); }
float RunnerContext::frameTime() const { return runner_.frameTime(); }
void RunnerContext::emit(std::string_view kind, std::string_view text) { runner_.emit(kind, text); }
const std::vector<TraceLine>& RunnerContext::trace() const { return runner_.trace(); }

void RunnerContext::fail(const std::string& expected, const std::string& found) {
  ++runner_.failures_;
  emit("expect", fmt::format("FAIL line {}: expected {}, found {}", line(), expected, found));
}

void RunnerContext::scriptError(const std::string& message) const {
  throw ScriptError(line(), message);
}

// Zero means no script line is running.
int RunnerContext::line() const { return runner_.current_ ? runner_.current_->number : 0; }

bool RunnerContext::quoted(size_t i) const {
  const ScriptLine* l = runner_.current_;
  // After `expect` hands on its words with a shift of 1, the callee's argument 0 is argument 1 of
  // the line.
  i += argShift_;
  return l && i < l->quoted.size() && l->quoted[i];
}

void RunnerContext::requireArgs(const std::vector<std::string>& args, size_t min, size_t max,
                                std::string_view usage) const {
  if (args.size() < min || args.size() > max) scriptError(fmt::format("usage: {}", usage));
}

// A first request creates an empty slot, which state() then fills. References stay valid as other
// types are added.
std::shared_ptr<void>& RunnerContext::stateSlot(const std::type_info& type) {
  return runner_.state_[std::type_index(type)];
}

std::pair<std::string, std::string> RunnerContext::splitMember(const std::string& ref) const {
  const size_t dot = ref.find('.');
  // Splits at the first dot: "Car.a.b" gives "Car" and "a.b", while ".x" and "x." are rejected.
  if (dot == std::string::npos || dot == 0 || dot + 1 == ref.size())
    scriptError(fmt::format("'{}' is not Class.member", ref));
  return {ref.substr(0, dot), ref.substr(dot + 1)};
}

Component& RunnerContext::activeInstance(const std::string& className) {
  Component* c = engine().findComponentByClass(className);
  if (!c) scriptError(fmt::format("no active instance of class '{}'", className));
  return *c;
}

// ---------------------------------------------------------------- the whole command

int runScriptFile(const std::string& path, const GameOptions& options, std::ostream& out,
                  std::ostream& err) {
  return reportRunErrors(out, err, [&] {
    Script script;
    std::string error;
    if (!readScriptFile(path, script, error)) {
      err << error << '\n';
      return 2;
    }
    // Lives inside the body, so on an exception the runner and its game are gone before the
    // message is written.
    Runner runner(options, out);
    const int status = runner.run(script);
    return runner.game().exitStatus(status, err);
  });
}

int reportRunErrors(std::ostream& out, std::ostream& err, const std::function<int()>& body) {
  try {
    // A normal return passes the body's own status through; the 2 at the end is reached only from
    // a handler.
    return body();
  } catch (const ScriptError& e) {
    out.flush();
    err << fmt::format("script:{}: {}\n", e.line, e.what());
  } catch (const ContentError& e) {
    out.flush();
    err << e.what() << '\n';
  } catch (const DataDirError& e) {
    out.flush();
    err << e.what() << '\n';
  } catch (const std::exception& e) {
    out.flush();
    err << "error: " << e.what() << '\n';
  }
  return 2;
}

}  // namespace curbside
