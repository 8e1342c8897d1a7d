// Frame time of a level in the window at 1280×720: input, the engine's frame, the 3D scene,
// the widgets and the buffer swap, with the car driving. Runs level 1 and the busiest level
// (39) at high quality (shadows, multisampling) and at low. Reports the mean and the 99th
// percentile in milliseconds, the shapes and the scene's draw calls of a frame, and the
// samples per pixel the window got; and level 1 with the car sliding and confetti bursting
// all along, the effects' heaviest load. Needs a display: bench/window_frame_times.sh starts Xvfb.
#if CURBSIDE_HAS_WINDOW

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <numeric>
#include <stdexcept>
#include <vector>

#include "app/game.h"
#include "engine/physics.h"
#include "render/front_end.h"
#include "scenes/content.h"
#include "storage/prefs.h"

namespace curbside {
namespace {

constexpr float kFrame = 1.0f / 60;

// `burstEvery` > 0: every so many frames the finish's confetti bursts again and the car turns
// its sideways slide the other way, so the frame carries a full load of effects.
void runLevelFrames(benchmark::State& state, int level, render::Quality quality, int burstEvery) {
  if (std::string problem = render::displayProblem(); !problem.empty()) {
    state.SkipWithError(problem.c_str());
    return;
  }
  std::unique_ptr<render::Window> window;
  try {
    window = std::make_unique<render::Window>(1280, 720, "Curbside bench",
                                              render::knobsFor(quality).msaaSamples);
  } catch (const render::WindowError& e) {
    state.SkipWithError(e.what());
    return;
  }
  window->setVsync(false);  // the work of a frame, not the display's refresh
  render::FrontEnd front(*window, quality, contentDir() + "/models", contentDir() + "/sounds");
  Game game(GameOptions{}, nullptr);
  Prefs(game.store()).SetInt("CurrentLevel", level - 1);
  game.onEngineCreated = [&](Engine& e) { front.attach(e); };
  try {
    game.launch("GamePlay");
  } catch (const std::exception& e) {  // broken content: say so instead of aborting
    state.SkipWithError(e.what());
    return;
  }
  Engine& engine = game.engine();
  // Past the countdown, then drive on with the throttle held.
  for (int i = 0; i < 7 * 60; ++i) engine.frame(kFrame);
  engine.input().keysHeld.insert(KeyUp);

  std::vector<double> ms;
  int frame = 0;
  for (auto _ : state) {
    if (burstEvery > 0) {
      // The car slides sideways across the road and back, smoking and marking it, while the
      // finish's confetti bursts over it again and again.
      if (frame % burstEvery == 0) engine.emit("sound", "play FinishSound");
      GameObject* car = engine.findWithTag("Player");
      if (auto* body = car ? car->get<Rigidbody>() : nullptr)
        body->setVelocity(car->right() * ((frame / burstEvery) % 2 ? 10.0f : -10.0f));
      ++frame;
    }
    const auto t0 = std::chrono::steady_clock::now();
    front.frame(engine, kFrame);
    front.present();
    ms.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
  }
  std::sort(ms.begin(), ms.end());
  state.counters["mean_ms"] = std::accumulate(ms.begin(), ms.end(), 0.0) / ms.size();
  state.counters["p99_ms"] = ms[std::min(ms.size() - 1, static_cast<size_t>(ms.size() * 0.99))];
  state.counters["shapes"] = front.shapesDrawn();
  state.counters["draw_calls"] = front.sceneDrawCalls();
  state.counters["msaa"] = window->msaaSamples();
}
void BM_WindowLevelFrame(benchmark::State& state) {
  runLevelFrames(state, static_cast<int>(state.range(0)),
                 state.range(1) ? render::Quality::High : render::Quality::Low, 0);
}

// Level 1 with its effects at their fullest: tyre smoke, skid marks and confetti all along.
void BM_WindowEffectsFrame(benchmark::State& state) {
  runLevelFrames(state, 1, state.range(0) ? render::Quality::High : render::Quality::Low, 30);
}

BENCHMARK(BM_WindowEffectsFrame)
    ->ArgNames({"high"})
    ->Args({1})
    ->Args({0})
    ->Iterations(600)
    ->Unit(benchmark::kMillisecond);

BENCHMARK(BM_WindowLevelFrame)
    ->ArgNames({"level", "high"})
    ->ArgsProduct({{1, 39}, {1, 0}})
    ->Iterations(600)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace curbside

#endif  // CURBSIDE_HAS_WINDOW
