// A game played in the window, one frame at a time: the desktop's loop and the browser's
// main-loop callback drive the same frames. Built into the window front end (the library on
// the desktop, the page in the browser) with src/render/.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <ostream>

#include "app/play.h"

namespace curbside {

namespace render {
class FrontEnd;
class Window;
}  // namespace render

class Runner;
class TraceGate;

class WindowPlay {
 public:
  /// Opens the window, its front end and the game. On failure returns null, with the reason
  /// on stderr and the exit status in `status`.
  static std::unique_ptr<WindowPlay> open(const PlayOptions& options, int& status);
  ~WindowPlay();
  WindowPlay(const WindowPlay&) = delete;
  WindowPlay& operator=(const WindowPlay&) = delete;

  /// Plays the script's lines at the runner's fixed frame time, each drawn as it ends, then
  /// launches the game. The exit status when play is already over.
  std::optional<int> start();
  /// One frame of real-time play, drawn and shown (or saved, for --screenshot). The exit
  /// status once play is over.
  std::optional<int> frame();
  /// The game being played (the page's inspection reads it).
  Runner& runner() { return *runner_; }
  /// The window it is drawn in.
  render::Window& window() { return *window_; }

 private:
  explicit WindowPlay(const PlayOptions& options);
  /// Runs `body` with the runner's errors reported as the command line reports them.
  template <class Body>
  std::optional<int> guarded(Body body);
  std::optional<int> playScript();
  std::optional<int> playFrame();

  using Clock = std::chrono::steady_clock;
  PlayOptions options_;
  std::unique_ptr<render::Window> window_;
  std::unique_ptr<render::FrontEnd> front_;
  std::unique_ptr<TraceGate> gate_;
  std::unique_ptr<std::ostream> out_;
  std::unique_ptr<Runner> runner_;
  int status_ = 0;
  Clock::time_point last_, playStart_;
};

}  // namespace curbside
