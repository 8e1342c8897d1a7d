// `curbside play`: the game for a player. Windowed builds hand it to the window front end, a
// library opened for it (app/window_library.h); without a window (or with --headless) it
// runs headless and prints the trace.
#pragma once

#include <optional>
#include <string>

#include "app/game.h"
#include "app/script_parser.h"

namespace curbside {

struct PlayOptions {
  GameOptions game;
  std::optional<std::string> scene;  ///< launch straight into this scene
  std::string script;                ///< a runner script played first
  std::string screenshot;            ///< picture saved after `after` seconds, then exit
  double after = 0;                  ///< seconds to play before exiting; 0 plays until quit
  bool headless = false;             ///< no window even when the build has one
  std::string quality = "high";      ///< the window's drawing quality: "low" or "high"
  int windowWidth = 1280, windowHeight = 720;  ///< the window's size in pixels
};

class Runner;

/// What both front ends do first: launch the chosen scene, if any, and read the --script
/// file (an empty script without one). A file that cannot be read is reported on stderr and
/// gives nothing.
std::optional<Script> startPlay(Runner& runner, const PlayOptions& options);

/// Plays headless at the fixed frame time: as fast as it can for `after` seconds, or paced
/// to the clock until the game quits. Returns the exit status.
int playHeadless(const PlayOptions& options);

/// Picks the front end. Returns the exit status.
int play(const PlayOptions& options);

}  // namespace curbside
