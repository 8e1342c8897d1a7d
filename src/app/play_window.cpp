// `curbside play` in a window: the runner's game (and script, if any) under the window
// front end. A script runs first at the runner's fixed frame time, each of its lines drawn
// as it ends; then the game plays in real time, frame time capped so that a stall does not
// launch the car. With --screenshot the picture is taken --after seconds of that play.
// Built into the window library with src/render/ (app/window_library.h).
#include "app/play_window.h"

#include <fmt/format.h>

#include <algorithm>
#include <iostream>
#include <streambuf>
#include <thread>

#include "app/runner.h"
#include "app/window_library.h"
#include "render/front_end.h"
#include "scenes/content.h"

namespace curbside {

namespace {

constexpr float kMaxFrameSeconds = 0.1f;
constexpr double kMinFrameSeconds = 1.0 / 75;  // without a blocking vsync, rest a little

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

}  // namespace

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

WindowPlay::WindowPlay(const PlayOptions& options) : options_(options) {}

WindowPlay::~WindowPlay() {
  runner_.reset();  // the game goes before the front end that draws it
  gFrontEnd = nullptr;
}

std::unique_ptr<WindowPlay> WindowPlay::open(const PlayOptions& options, int& status) {
  // The command line has checked the name; anything else draws at the default.
  const render::Quality quality =
      render::parseQuality(options.quality).value_or(render::Quality::High);
  std::unique_ptr<WindowPlay> play(new WindowPlay(options));
  try {
    play->window_ =
        std::make_unique<render::Window>(options.windowWidth, options.windowHeight, "Curbside",
                                         render::knobsFor(quality).msaaSamples);
  } catch (const render::WindowError& e) {
    std::cerr << "play: " << e.what() << '\n';
    status = 2;
    return nullptr;
  }
  play->front_ = std::make_unique<render::FrontEnd>(
      *play->window_, quality, contentDir() + "/models", contentDir() + "/sounds");
  gFrontEnd = play->front_.get();
  play->gate_ = std::make_unique<TraceGate>();
  play->out_ = std::make_unique<std::ostream>(play->gate_.get());
  if (const std::optional<int> failed = play->guarded([&]() -> std::optional<int> {
        play->runner_ = std::make_unique<Runner>(options.game, *play->out_);
        return std::nullopt;
      })) {
    status = *failed;
    return nullptr;
  }
  hookLaunches();
  if (options.scene && !play->runner_->game().hasScene(*options.scene)) {
    std::cerr << fmt::format("play: no scene '{}'\n", *options.scene);
    status = 2;
    return nullptr;
  }
  return play;
}

template <class Body>
std::optional<int> WindowPlay::guarded(Body body) {
  std::optional<int> over;
  const int status = reportRunErrors(std::cout, std::cerr, [&] {
    over = body();
    return over && runner_ ? runner_->game().exitStatus(*over, std::cerr) : over.value_or(0);
  });
  if (over || status != 0) return status;
  return std::nullopt;
}

std::optional<int> WindowPlay::start() {
  return guarded([this] { return playScript(); });
}

std::optional<int> WindowPlay::frame() {
  return guarded([this] { return playFrame(); });
}

std::optional<int> WindowPlay::playScript() {
  const std::optional<Script> script = startPlay(*runner_, options_);
  if (!script) return 2;
  for (const ScriptLine& line : script->lines) {
    status_ = runner_->run(Script{{line}});
    if (front_->closed()) return status_;
    if (runner_->launched()) {
      front_->show(runner_->game().engine());
      front_->present();
    }
  }
  if (!runner_->launched()) runner_->launch(std::nullopt);
  gate_->open = false;
  last_ = playStart_ = Clock::now();
  return std::nullopt;
}

std::optional<int> WindowPlay::playFrame() {
  const auto frameStart = Clock::now();
  const float dt =
      std::min(kMaxFrameSeconds, std::chrono::duration<float>(frameStart - last_).count());
  last_ = frameStart;
  Engine& engine = runner_->game().engine();
  front_->frame(engine, dt);
  const double played = std::chrono::duration<double>(Clock::now() - playStart_).count();
  if (!options_.screenshot.empty() && played >= options_.after) {
    if (!front_->screenshot(options_.screenshot)) {
      std::cerr << fmt::format("play: cannot write {}\n", options_.screenshot);
      return 2;
    }
    return status_;
  }
  front_->present();
  if (front_->closed() || engine.device().quitRequested) return status_;
  if (options_.screenshot.empty() && options_.after > 0 && played >= options_.after) return status_;
  return std::nullopt;
}

namespace {

int playInWindow(const PlayOptions& options) {
  int status = 0;
  const std::unique_ptr<WindowPlay> play = WindowPlay::open(options, status);
  if (!play) return status;
  if (const std::optional<int> over = play->start()) return *over;
  for (;;) {
    const auto frameStart = std::chrono::steady_clock::now();
    if (const std::optional<int> over = play->frame()) return *over;
    const double spent =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - frameStart).count();
    if (spent < kMinFrameSeconds)
      std::this_thread::sleep_for(std::chrono::duration<double>(kMinFrameSeconds - spent));
  }
}

}  // namespace

extern "C" int curbside_play_in_window(const PlayOptions* options) {
  return playInWindow(*options);
}

}  // namespace curbside
