/*
 * Runs the game for a player and turns the outcome into an exit status. Play goes to the window
 * library when the build names one and headless is off, and otherwise to a Runner created inside
 * reportRunErrors. The scene name is checked before startPlay launches it and reads the script;
 * after that the game runs for a set number of frames or until it quits.
 */
#include "app/play.h"

#include <fmt/format.h>

#include <chrono>
#include <iostream>
#include <thread>

#include "app/runner.h"
#include "app/window_library.h"
#include "scenes/content.h"

namespace curbside {

namespace {

int playWith(Runner& runner, const PlayOptions& options) {
  const std::optional<Script> script = startPlay(runner, options);
  if (!script) return 2;
  if (!options.script.empty()) runner.run(*script);
  if (options.after > 0) {
    // Adding 0.5 before the cast rounds to the nearest frame: 0.33 seconds at 50 frames a second
    // is 16.5, which runs 17.
    runner.runFrames(static_cast<int>(options.after * options.game.fps + 0.5));
    return 0;
  }
  // A chosen scene or the script may have launched the game already.
  if (!runner.launched()) runner.launch(std::nullopt);
  // Paced to the wall clock so it plays at the game's speed; ends when the game quits.
  const auto frame = std::chrono::duration<double>(runner.frameTime());
  auto next = std::chrono::steady_clock::now();
  while (!runner.game().engine().device().quitRequested) {
    runner.runFrames(1);
    // Steps from the previous deadline, not from the current time, so a late frame is made up by
    // shorter sleeps and the delay does not add up.
    next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(frame);
    std::this_thread::sleep_until(next);
  }
  return 0;
}

}  // namespace

std::optional<Script> startPlay(Runner& runner, const PlayOptions& options) {
  if (options.scene) runner.launch(options.scene);
  Script script;
  if (options.script.empty()) return script;
  std::string error;
  if (!readScriptFile(options.script, script, error)) {
    std::cerr << error << '\n';
    return std::nullopt;
  }
  return script;
}

int playHeadless(const PlayOptions& options) {
  if (!options.screenshot.empty()) {
    std::cerr << "play: --screenshot needs the window, and this run has none\n";
    return 2;
  }
  return reportRunErrors(std::cout, std::cerr, [&] {
    Runner runner(options.game, std::cout);
    if (options.scene && !runner.game().hasScene(*options.scene)) {
      std::cerr << fmt::format("play: no scene '{}'\n", *options.scene);
      return 2;
    }
    const int status = playWith(runner, options);
    return runner.game().exitStatus(status, std::cerr);
  });
}

int play(const PlayOptions& options) {
#ifdef CURBSIDE_WINDOW_LIBRARY
  if (!options.headless) return playInWindowLibrary(CURBSIDE_WINDOW_LIBRARY, options);
#endif
  return playHeadless(options);
}

}  // namespace curbside
