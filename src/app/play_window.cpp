// `curbside play` in a window: the runner's game (and script, if any) under the window
// front end. A script runs first at the runner's fixed frame time, each of its lines drawn
// as it ends; then the game plays in real time, frame time capped so that a stall does not
// launch the car. With --screenshot the picture is taken --after seconds of that play.
// Built into the window library with src/render/ (app/window_library.h).
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <streambuf>
#include <thread>

#include "app/play.h"
#include "app/runner.h"
#include "app/window_library.h"
#include "render/front_end.h"
#include "scenes/content.h"

namespace curbside {

namespace {

constexpr float kMaxFrameSeconds = 0.1f;
constexpr double kMinFrameSeconds = 1.0 / 75;  // without a blocking vsync, rest a little

// The runner's trace during the script; quiet afterwards, when its stamps stop meaning much.
class TraceGate : public std::streambuf {
 public:
  bool open = true;

 protected:
  int overflow(int c) override {
    if (open && c != EOF) std::cout.rdbuf()->sputc(static_cast<char>(c));
    return c == EOF ? 0 : c;
  }
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    if (open) std::cout.rdbuf()->sputn(s, n);
    return n;
  }
  int sync() override { return open ? std::cout.rdbuf()->pubsync() : 0; }
};

render::FrontEnd* gFrontEnd = nullptr;

void hookLaunches() {
  static const bool once = [] {
    registerLaunchHook([](RunnerContext&, Engine& engine) {
      if (gFrontEnd) gFrontEnd->attach(engine);
    });
    return true;
  }();
  (void)once;
}

struct FrontEndScope {
  explicit FrontEndScope(render::FrontEnd& f) { gFrontEnd = &f; }
  ~FrontEndScope() { gFrontEnd = nullptr; }
};

int play(Runner& runner, render::FrontEnd& front, const PlayOptions& options, TraceGate& gate) {
  int status = 0;
  const std::optional<Script> script = startPlay(runner, options);
  if (!script) return 2;
  for (const ScriptLine& line : script->lines) {
    status = runner.run(Script{{line}});
    if (front.closed()) return status;
    if (runner.launched()) {
      front.show(runner.game().engine());
      front.present();
    }
  }
  if (!runner.launched()) runner.launch(std::nullopt);
  gate.open = false;

  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  const auto playStart = last;
  for (;;) {
    const auto frameStart = Clock::now();
    const float dt =
        std::min(kMaxFrameSeconds, std::chrono::duration<float>(frameStart - last).count());
    last = frameStart;
    Engine& engine = runner.game().engine();
    front.frame(engine, dt);
    const double played = std::chrono::duration<double>(Clock::now() - playStart).count();
    if (!options.screenshot.empty() && played >= options.after) {
      if (!front.screenshot(options.screenshot)) {
        std::cerr << fmt::format("play: cannot write {}\n", options.screenshot);
        return 2;
      }
      return status;
    }
    front.present();
    if (front.closed() || engine.device().quitRequested) return status;
    if (options.screenshot.empty() && options.after > 0 && played >= options.after) return status;
    const double spent = std::chrono::duration<double>(Clock::now() - frameStart).count();
    if (spent < kMinFrameSeconds)
      std::this_thread::sleep_for(std::chrono::duration<double>(kMinFrameSeconds - spent));
  }
}

int playInWindow(const PlayOptions& options) {
  // The command line has checked the name; without one, the kept quality.
  const std::optional<render::Quality> quality = render::parseQuality(options.quality);
  std::unique_ptr<render::Window> window;
  try {
    // Multisampling is asked for whatever the quality, so that a change to high in the
    // settings has it; the window itself leaves it out where it costs too much.
    window = std::make_unique<render::Window>(options.windowWidth, options.windowHeight, "Curbside",
                                              render::knobsFor(render::Quality::High).msaaSamples,
                                              options.fullscreen);
  } catch (const render::WindowError& e) {
    std::cerr << "play: " << e.what() << '\n';
    return 2;
  }
  render::FrontEnd front(*window, quality, contentDir() + "/models", contentDir() + "/sounds");
  FrontEndScope scope(front);
  TraceGate gate;
  std::ostream out(&gate);
  return reportRunErrors(std::cout, std::cerr, [&] {
    Runner runner(options.game, out);  // after the front end: the game goes first
    hookLaunches();
    if (options.scene && !runner.game().hasScene(*options.scene)) {
      std::cerr << fmt::format("play: no scene '{}'\n", *options.scene);
      return 2;
    }
    const int status = play(runner, front, options, gate);
    return runner.game().exitStatus(status, std::cerr);
  });
}

}  // namespace

extern "C" int curbside_play_in_window(const PlayOptions* options) {
  return playInWindow(*options);
}

}  // namespace curbside
