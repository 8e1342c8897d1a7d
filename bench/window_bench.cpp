// Frame time of a level in the window at 1280×720: input, the engine's frame, the 3D scene,
// the widgets and the buffer swap (in play made early in the next frame), with the car
// driving. Runs level 1 and the busiest level (39) at high quality (shadows, smoothed edges)
// and at low. Reports the mean and the 99th percentile in milliseconds, the shapes and the
// scene's draw calls of a frame, and the samples per pixel the window got; level 1 with the
// car sliding and confetti bursting all along, the effects' heaviest load; and the first
// parking mission of each play mode.
// Needs a display: bench/window_frame_times.sh starts Xvfb.
#if CURBSIDE_HAS_WINDOW

#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <numeric>
#include <stdexcept>
#include <vector>

#include "alloc_count.h"
#include "app/game.h"
#include "bench_window.h"
#include "engine/physics.h"
#include "render/front_end.h"
#include "scenes/content.h"
#include "scenes/levels.h"
#include "storage/pref_keys.h"
#include "storage/prefs.h"

namespace curbside {
namespace {

constexpr float kFrame = 1.0f / 60;

double processCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}

// The scene `choose` stores its choice for and names, driven. `burstEvery` > 0: every so
// many frames the finish's confetti bursts again and the car turns its sideways slide the
// other way, so the frame carries a full load of effects.
void runSceneFrames(benchmark::State& state, render::Quality quality, int burstEvery,
                    const std::function<const char*(Prefs&)>& choose) {
  std::unique_ptr<render::Window> window = openBenchWindow(state, quality);
  if (!window) return;
  render::FrontEnd front(*window, quality, contentDir() + "/models", contentDir() + "/sounds");
  Game game(GameOptions{}, nullptr);
  Prefs prefs(game.store());
  const char* scene = choose(prefs);
  game.onEngineCreated = [&](Engine& e) { front.attach(e); };
  try {
    game.launch(scene);
  } catch (const std::exception& e) {  // broken content: say so instead of aborting
    state.SkipWithError(e.what());
    return;
  }
  Engine& engine = game.engine();
  // Past the countdown, then drive on with the throttle held.
  for (int i = 0; i < 7 * 60; ++i) engine.frame(kFrame);
  engine.input().keysHeld.insert(KeyUp);

  std::vector<double> ms;
  ms.reserve(size_t(state.max_iterations));
  const double cpuStart = processCpuMs();
  const uint64_t allocsBefore = bench::allocations();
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
  // The work of all the software renderer's threads: steadier than the wall clock on a
  // machine others share.
  state.counters["cpu_ms"] = (processCpuMs() - cpuStart) / double(ms.size());
  // Every thread's, the driver's included.
  state.counters["allocs/frame"] = double(bench::allocations() - allocsBefore) / double(ms.size());
  bench::recordAllocations(3);
  front.frame(engine, kFrame);
  front.present();
  for (const std::string& site : bench::recordedAllocations())
    std::fprintf(stderr, "window frame allocates: %s\n", site.c_str());
  std::sort(ms.begin(), ms.end());
  state.counters["mean_ms"] = std::accumulate(ms.begin(), ms.end(), 0.0) / ms.size();
  state.counters["p99_ms"] = ms[std::min(ms.size() - 1, static_cast<size_t>(ms.size() * 0.99))];
  state.counters["shapes"] = front.shapesDrawn();
  state.counters["draw_calls"] = front.sceneDrawCalls();
  state.counters["msaa"] = window->msaaSamples();
}

void runLevelFrames(benchmark::State& state, int level, render::Quality quality, int burstEvery) {
  runSceneFrames(state, quality, burstEvery, [level](Prefs& p) {
    p.SetInt("CurrentLevel", level - 1);
    return "GamePlay";
  });
}

void BM_WindowLevelFrame(benchmark::State& state) {
  runLevelFrames(state, static_cast<int>(state.range(0)),
                 state.range(1) ? render::Quality::High : render::Quality::Low, 0);
}

// The first mission of a play mode (1 training, 2 career, 3 time trial).
void BM_WindowMissionFrame(benchmark::State& state) {
  const int mode = static_cast<int>(state.range(0));
  runSceneFrames(state, state.range(1) ? render::Quality::High : render::Quality::Low, 0,
                 [mode](Prefs& p) {
                   p.SetInt(keys::kMode, mode);
                   return "Parking";
                 });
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

BENCHMARK(BM_WindowMissionFrame)
    ->ArgNames({"mode", "high"})
    ->ArgsProduct({{1, 2, 3}, {1, 0}})
    ->Iterations(600)
    ->Unit(benchmark::kMillisecond);

// The scene's draw calls in a frame of every level, high quality, 3 s into the drive: one
// line per level on stderr, and the most and the mean as counters.
void BM_WindowDrawCallsPerLevel(benchmark::State& state) {
  if (std::string problem = render::displayProblem(); !problem.empty()) {
    state.SkipWithError(problem.c_str());
    return;
  }
  std::unique_ptr<render::Window> window;
  try {
    window = std::make_unique<render::Window>(1280, 720, "Curbside bench");
  } catch (const render::WindowError& e) {
    state.SkipWithError(e.what());
    return;
  }
  render::FrontEnd front(*window, render::Quality::High, contentDir() + "/models");
  std::vector<int> calls;
  for (auto _ : state) {
    calls.clear();
    for (size_t level = 0; level < levels().size(); ++level) {
      Game game(GameOptions{}, nullptr);
      Prefs(game.store()).SetInt("CurrentLevel", int(level));
      game.onEngineCreated = [&](Engine& e) { front.attach(e); };
      game.launch("GamePlay");
      Engine& engine = game.engine();
      for (int i = 0; i < 7 * 60; ++i) engine.frame(kFrame);
      engine.input().keysHeld.insert(KeyUp);
      for (int i = 0; i < 3 * 60; ++i) engine.frame(kFrame);
      front.show(engine);
      front.present();
      calls.push_back(front.sceneDrawCalls());
      std::fprintf(stderr, "level %zu: %d draw calls, %d shapes\n", level + 1, calls.back(),
                   front.shapesDrawn());
    }
  }
  state.counters["draw_calls_max"] = *std::max_element(calls.begin(), calls.end());
  state.counters["draw_calls_mean"] =
      std::accumulate(calls.begin(), calls.end(), 0.0) / double(calls.size());
}
BENCHMARK(BM_WindowDrawCallsPerLevel)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace curbside

#endif  // CURBSIDE_HAS_WINDOW
