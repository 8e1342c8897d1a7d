/*
 * Turns the command line into a call of one subcommand, and that call's result into the exit
 * status. The option variables are locals of runCommandLine, and the add... helpers bind them to
 * CLI11 options by reference, so the parse writes straight into them. That fixes the order:
 * defaults first, then the options, the parse, and last the dispatch that reads the values. The
 * prefs subcommand is carried out here, directly on the saved store and without an engine; the
 * others are handed on to functions declared elsewhere.
 */
#include "app/cli.h"

#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string_view>
#include <vector>

#include "app/autopilot.h"
#include "app/game.h"
#include "app/monkey.h"
#include "app/number_ranges.h"
#include "app/play.h"
#include "app/runner.h"
#include "app/window_size.h"
#include "scenes/content_check.h"
#include "services/sim/analytics_sim.h"
#include "storage/data_dir.h"
#include "storage/pref_keys.h"
#include "storage/prefs.h"

namespace curbside {

namespace {

// A number flag within its range; NaN and infinities are outside every range.
CLI::Validator within(NumberRange range) {
  // CLI11 takes an empty string from a validator as acceptance and any other text as the error to
  // show. The range is captured by value, since the validator is kept by the option and runs
  // later, during the parse.
  return CLI::Validator(
      [range](std::string& text) -> std::string {
        char* end = nullptr;
        const double value = std::strtod(text.c_str(), &end);
        // The number must use up the whole text: "60x" stops strtod at the x and is refused. Empty
        // text needs its own test, because there the end pointer equals the start and would pass
        // as fully read.
        if (text.empty() || end != text.c_str() + text.size() || !range.holds(value))
          return fmt::format("'{}' is not a number in {}..{}", text, range.lo, range.hi);
        return {};
      },
      fmt::format("{}..{}", range.lo, range.hi));
}

// The options a game run takes, shared by `play` and `run`.
void addGameOptions(CLI::App& cmd, GameOptions& game) {
  // The help text depends on what dataDir holds at this moment, so a caller with a default folder
  // must set it before calling.
  auto* dir = cmd.add_option("--data-dir", game.dataDir,
                             game.dataDir.empty() ? "Keep the saved store in this folder "
                                                    "(default: in memory)"
                                                  : "The folder of the saved store");
  if (!game.dataDir.empty()) dir->capture_default_str();
  cmd.add_option("--memory", game.memoryMB, "Device memory in MB")
      ->check(within(ranges::kMemoryMB))
      ->capture_default_str();
  cmd.add_flag("--debug-build", game.debugBuild, "Run as a debug build (test ads)");
}

// The point alone decides the type: "2.0" gives a float and "2" an int. "1e3" has no point, so
// strtol reads it, stops at the e and the text is refused.
std::optional<PrefValue> parsePrefValue(const std::string& text) {
  char* end = nullptr;
  if (text.find('.') != std::string::npos) {
    const float f = std::strtof(text.c_str(), &end);
    if (!text.empty() && end == text.c_str() + text.size()) return f;
    return std::nullopt;
  }
  const long i = std::strtol(text.c_str(), &end, 10);
  // Where long has 64 bits, 2147483648 parses without complaint, and this range test is what keeps
  // it from the narrowing cast below.
  if (text.empty() || end != text.c_str() + text.size() || i < INT32_MIN || i > INT32_MAX)
    return std::nullopt;
  return static_cast<int32_t>(i);
}

}  // namespace

namespace {
// Floats always show a point ("2.0"), so a hand-edited value of the wrong type stands out.
std::string formatTyped(const PrefValue& v) {
  std::string text = formatPrefValue(v);
  // A point, an exponent or the letters of inf and nan already set the text apart from an integer.
  // So "2" becomes "2.0", while "1e+20" stays as it is, since "1e+20.0" would not read back as a
  // number.
  if (std::holds_alternative<float>(v) && text.find_first_of(".einfa") == std::string::npos)
    text += ".0";
  return text;
}
}  // namespace

// The arguments are checked before the store is opened, so a bad value or an empty key returns 2
// without touching the folder. Values go to `out` and every message to `err`, which keeps the
// output of list and get fit for piping.
int runPrefsCommand(const std::string& action, const std::string& key, const std::string& value,
                    const std::string& dataDir, std::ostream& out, std::ostream& err) {
  std::optional<PrefValue> parsed;
  // Only "set" fills `parsed`. The last branch below dereferences it unchecked, so an action other
  // than list, get or set must not reach this function.
  if (action == "set" && !(parsed = parsePrefValue(value))) {
    err << fmt::format("prefs set: '{}' is not an integer or a float\n", value);
    return 2;
  }
  if (action == "set" && key.empty()) {
    err << "prefs set: a key cannot be empty\n";
    return 2;
  }
  OpenedPrefs opened = openSqlitePrefs(dataDir);
  if (!opened.backend) {
    err << opened.error << '\n';
    return 2;
  }
  // A warning does not end the command: the store did open, and only a missing backend is fatal.
  if (!opened.warning.empty()) err << "error: " << opened.warning << '\n';
  for (const std::string& line : opened.unusableValues) err << "warn: " << line << '\n';
  PrefBackend& store = *opened.backend;
  if (action == "list") {
    for (const auto& e : store.list()) out << e.key << '=' << formatTyped(e.value) << '\n';
  } else if (action == "get") {
    auto v = store.read(key);
    // A missing key prints nothing; the exit status alone tells it from a stored value.
    if (!v) return 1;
    out << formatTyped(*v) << '\n';
  } else {
    // A key keeps the type it has, and a new key of the game's gets the game's type: the
    // game reads the other type as missing.
    std::optional<PrefValue> old = store.read(key);
    // The zero only lends its type to the comparison below and is not written. A key that is
    // neither stored nor known to the game leaves `old` empty and takes the type it was typed in.
    if (!old && keys::keyType(key) == keys::KeyType::Float) old = PrefValue(0.0f);
    if (!old && keys::keyType(key) == keys::KeyType::Int) old = PrefValue(int32_t{0});
    if (old && old->index() != parsed->index()) {
      if (std::holds_alternative<int32_t>(*old)) {
        const float f = std::get<float>(*parsed);
        // 2147483520 is the largest float below 2^31; the next one up is 2^31 itself, which an
        // int32_t cannot hold. The negated comparison refuses NaN as well. So "3.0" is stored as
        // 3, while "2.5" and "1.0e99", which reads as infinity, are turned down.
        if (!(std::fabs(f) <= 2147483520.0f) || f != std::trunc(f)) {
          err << fmt::format("prefs set: {} holds whole numbers; '{}' is not one\n", key, value);
          return 2;
        }
        parsed = static_cast<int32_t>(f);
      } else {
        // Whole numbers beyond 2^24 may be rounded here: 16777217 becomes 16777216.
        parsed = static_cast<float>(std::get<int32_t>(*parsed));
      }
    }
    const PrefWriteResult written = store.write(key, *parsed);
    if (!written.stored) {
      err << "prefs set: " << written.message << '\n';
      return kLostWriteStatus;
    }
  }
  return 0;
}

namespace {

// Must name every subcommand made in runCommandLine. One left out here still works, but naming it
// builds all of them; a name here that nothing makes would leave the parser with no subcommand to
// match.
constexpr std::string_view kSubcommands[] = {"play",   "run",       "prefs",        "events",
                                             "monkey", "autopilot", "check-content"};

// The folder of the saved store a command reads and writes: the player's own unless given.
void addDataDirOption(CLI::App& cmd, std::string& dir) {
  // Set before the option is added, so that capture_default_str shows this folder in the help; a
  // --data-dir on the command line then overwrites it.
  dir = defaultDataDir();
  cmd.add_option("--data-dir", dir, "The data folder")->capture_default_str();
}

void addPlayOptions(CLI::App& cmd, PlayOptions& play) {
  addGameOptions(cmd, play.game);
  cmd.add_option("--scene", play.scene, "Start straight in this scene");
  cmd.add_option("--script", play.script, "Play this runner script first")
      ->check(CLI::ExistingFile);
  cmd.add_option("--screenshot", play.screenshot,
                 "Save a picture after --after seconds, then exit");
  cmd.add_option("--after", play.after, "Seconds to play before exiting")
      ->check(within(ranges::kSeconds));
  cmd.add_flag("--headless", play.headless, "No window: print the trace instead");
  cmd.add_option("--quality", play.quality,
                 "The window's drawing quality (default: the one chosen in the settings, high "
                 "at first)")
      ->check(CLI::IsMember({"low", "high"}));
  // WIDTHxHEIGHT (window_size.h): a portrait size (720x1280) takes the portrait layout.
  cmd.add_option_function<std::string>(
      "--window",
      [&play](const std::string& text) {
        const std::optional<WindowSize> size = parseWindowSize(text);
        // ValidationError is a CLI::ParseError, so a bad size ends in the same handler as any
        // other parse error. Width and height are written only after the check.
        if (!size) throw CLI::ValidationError("--window", windowSizeProblem(text));
        play.windowWidth = size->width;
        play.windowHeight = size->height;
      },
      "The window's size, WIDTHxHEIGHT (default 1280x720)");
  cmd.add_flag("--fullscreen", play.fullscreen, "Cover the whole screen (F11 switches)");
}

void addRunOptions(CLI::App& cmd, std::string& script, GameOptions& game) {
  cmd.add_option("SCRIPT", script, "The script file")->required();
  // This summary is plain text that nothing here checks against the runner, so a change to the
  // script language has to be repeated in it by hand.
  cmd.footer(
      "Script: one command a line; double quotes group words; # starts a comment.\n"
      "  launch [SCENE]   restart   wait SECONDS   frames N   until \"TEXT\" [SECONDS]\n"
      "  scene NAME   call Class.operation [ARG...]   click PATH   press PATH   release PATH\n"
      "  slide PATH VALUE   set KEY VALUE   set [REF:]Class.field VALUE\n"
      "  drive THROTTLE STEER [BRAKE]"
      "   enter REF   leave REF   collide REF   touches N   drag REF DX\n"
      "  pointer down X Y | pointer move DX DY | pointer up\n"
      "  expect pref KEY OP VALUE | active REF | inactive REF | text REF \"TEXT\"\n"
      "         field [REF:]Class.field OP VALUE | scene NAME | trace \"TEXT\" | no-trace "
      "\"TEXT\"\n"
      "         speed OP VALUE | trace-count \"TEXT\" OP N | tween REF playing|paused|none\n"
      "         color REF R G B A | enabled REF CLASS | disabled REF CLASS | near REF REF M\n"
      "         rotation REF HEADING [TOLERANCE]\n"
      "  adnet display|video KIND fill on|off | latency MS | fail-load \"M\" | fail-show \"M\"\n"
      "  adnet display|video init ok|fail   adnet player watch|skip|close\n"
      "  analytics deps STATUS | send-fails on|off   clock SECONDS   autopilot on|off\n"
      "REF: an object path (Canvas/Pause/Resume), Class.field, #tag or @Class.\n"
      "Trace: [SSS.sss] KIND: TEXT, stamped with frames x frame time. See README.md.");
  addGameOptions(cmd, game);
  cmd.add_option("--fps", game.fps, "Frames per second of the runner's clock")
      ->check(within(ranges::kFps))
      ->capture_default_str();
}

/// `prefs list|get|set`; returns the three actions.
std::vector<CLI::App*> addPrefsActions(CLI::App& prefs, std::string& dir, std::string& key,
                                       std::string& value) {
  // Exactly one action is required, so a bare `prefs` is a parse error and runCommandLine can
  // count on finding an action.
  prefs.require_subcommand(1);
  auto* list = prefs.add_subcommand("list", "Print every KEY=VALUE");
  auto* get = prefs.add_subcommand("get", "Print one value (exit 1 when missing)");
  get->add_option("KEY", key)->required();
  auto* set = prefs.add_subcommand(
      "set",
      "Write one value (the game's keys in their type, others a float with a '.'); exit 3 "
      "when it could not be saved");
  set->add_option("KEY", key)->required();
  set->add_option("VALUE", value)->required();
  // The option goes on `prefs` and on its actions, so --data-dir is accepted before or after the
  // action's name. All four write the same string.
  for (auto* cmd : {&prefs, list, get, set}) addDataDirOption(*cmd, dir);
  return {list, get, set};
}

// The numbers are passed on as parsed, with no range check at this point. The mode keeps the
// caller's value, 0, when --mode is not given.
void addAutopilotOptions(CLI::App& cmd, int& level, int& car, int& mode) {
  cmd.add_option("LEVEL", level, "The level's number, 1 to 40 (with --mode, the mission's)")
      ->required();
  cmd.add_option("--mode", mode,
                 "Drive a parking mission of this mode: 1 training, 2 career, 3 time trial");
  cmd.add_option("--car", car, "The car's place in the garage, 0 first")->capture_default_str();
}

}  // namespace

int runCommandLine(int argc, char** argv) {
  CLI::App app{
      "Curbside: a driving game of timed levels, coins, cars and parking missions.\n"
      "`play` plays it; `run` plays a script headless and prints what happened."};
  app.require_subcommand(1);

  // Only the subcommand named first is made, with its options: making CLI11's subcommands
  // and options is most of what a short `run` does before its first frame. Without a known
  // name first (--help, a typo) every one is made, so help and errors read as ever.
  const std::string_view named = argc > 1 ? argv[1] : "";
  const bool namesOne =
      std::find(std::begin(kSubcommands), std::end(kSubcommands), named) != std::end(kSubcommands);
  auto wanted = [&](std::string_view name) { return !namesOne || named == name; };
  // A subcommand that was made and named on the command line.
  auto chosen = [](const CLI::App* cmd) { return cmd && cmd->parsed(); };

  // The subcommand `name`, made only when wanted (null otherwise).
  auto subcommand = [&](std::string_view name, const std::string& help) -> CLI::App* {
    return wanted(name) ? app.add_subcommand(std::string(name), help) : nullptr;
  };

  PlayOptions playOptions;
  CLI::App* playCmd = subcommand("play", "Play the game");
  if (playCmd) {
    // Has to come before addPlayOptions, which shows this folder as the default in the help.
    playOptions.game.dataDir = defaultDataDir();  // a player's progress is kept
    addPlayOptions(*playCmd, playOptions);
  }

  GameOptions runOptions;
  std::string script;
  CLI::App* runCmd =
      subcommand("run",
                 "Play a script headless at a fixed frame time and print the trace.\n"
                 "Exit status: 0 all expectations held, 1 some failed, 2 a script, content or data "
                 "error,\n3 all held but a write to the data folder was lost.");
  if (runCmd) {
    addRunOptions(*runCmd, script, runOptions);
    // The runner's fixed clock settles the services every frame: their tasks run there, and
    // a short run starts no thread.
    runOptions.services = installSimulatedServicesOnMainLoop;
  }

  std::string prefsDir, prefKey, prefValue;
  std::vector<CLI::App*> prefsActions;
  if (CLI::App* prefsCmd = subcommand("prefs", "Read or write the saved store"))
    prefsActions = addPrefsActions(*prefsCmd, prefsDir, prefKey, prefValue);

  std::string eventsDir;
  CLI::App* eventsCmd =
      subcommand("events",
                 "List the analytics events kept in the data folder (exit 1 when the log "
                 "cannot be read, 2 when the folder is a file)");
  if (eventsCmd) addDataDirOption(*eventsCmd, eventsDir);

  MonkeyOptions monkeyOptions;
  CLI::App* monkeyCmd =
      subcommand("monkey",
                 "Play a seeded stream of random player actions headless, checking the game's "
                 "rules after every frame.\nExit status: 0 every rule held, 1 one broke, 2 content "
                 "or data-folder error, 3 all held but a write to the data folder was lost.");
  if (monkeyCmd) {
    addMonkeyOptions(*monkeyCmd, monkeyOptions);
    addGameOptions(*monkeyCmd, monkeyOptions.game);
  }

  int botLevel = 0, botCar = 0, botMode = 0;
  CLI::App* autopilotCmd = subcommand(
      "autopilot",
      "Let the autopilot drive one level headless and print its time.\n"
      "Exit status: 0 finished in time, 1 not, 2 no such level or car, or a content error.");
  if (autopilotCmd) addAutopilotOptions(*autopilotCmd, botLevel, botCar, botMode);

  CLI::App* checkCmd = subcommand("check-content",
                                  "Check every content file (cars, settings, levels).\n"
                                  "Exit status: 0 all sound, 2 a problem (named on stderr).");

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // exit() prints the help or the error. --help arrives as a ParseError too, with status 0;
    // CLI11's other codes are folded into 2, so that 1 and 3 keep the meanings the subcommands
    // give them.
    const int status = app.exit(e);
    return status == 0 ? 0 : 2;
  }

  // Comes before a subcommand writes its first output. From here on, text sent through C stdio and
  // through std::cout may come out in a different order than it was written.
  std::ios::sync_with_stdio(false);
  if (chosen(playCmd)) return play(playOptions);
  if (chosen(runCmd)) return runScriptFile(script, runOptions, std::cout, std::cerr);
  if (chosen(eventsCmd)) return printEvents(eventsDir);
  if (chosen(monkeyCmd)) return runMonkeyCommand(monkeyOptions, std::cout, std::cerr);
  if (chosen(autopilotCmd))
    return runAutopilotCommand(botLevel, botCar, std::cout, std::cerr, botMode);
  if (chosen(checkCmd)) return runContentCheck(contentDir(), std::cout, std::cerr);
  // With one subcommand required and the others ruled out above, this must be prefs, and one of
  // its actions was parsed. The action's name is the string runPrefsCommand compares against.
  std::string prefsAction;
  for (auto* cmd : prefsActions)
    if (cmd->parsed()) prefsAction = cmd->get_name();
  return runPrefsCommand(prefsAction, prefKey, prefValue, prefsDir, std::cout, std::cerr);
}

}  // namespace curbside
