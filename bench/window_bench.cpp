// Frame time of a level in the window at 1280×720: input, the engine's frame, the 3D scene,
// the widgets and the buffer swap, with the car driving. Runs level 1 and the busiest level
// (39) at high quality (shadows, multisampling) and at low. Reports the mean and the 99th
// percentile in milliseconds, the shapes and the scene's draw calls of a frame, and the
// samples per pixel the window got. Needs a display: bench/window_frame_times.sh starts Xvfb.
#if CURBSIDE_HAS_WINDOW

#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <numeric>
#include <stdexcept>
#include <vector>

#include "app/game.h"
#include "render/front_end.h"
#include "scenes/content.h"
#include "storage/prefs.h"

namespace curbside {
namespace {

constexpr float kFrame = 1.0f / 60;

double processCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}

void BM_WindowLevelFrame(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  const auto quality = state.range(1) ? render::Quality::High : render::Quality::Low;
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
  const double cpuStart = processCpuMs();
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    front.frame(engine, kFrame);
    front.present();
    ms.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
  }
  // The work of all the software renderer's threads: steadier than the wall clock on a
  // machine others share.
  state.counters["cpu_ms"] = (processCpuMs() - cpuStart) / double(ms.size());
  std::sort(ms.begin(), ms.end());
  state.counters["mean_ms"] = std::accumulate(ms.begin(), ms.end(), 0.0) / ms.size();
  state.counters["p99_ms"] = ms[std::min(ms.size() - 1, static_cast<size_t>(ms.size() * 0.99))];
  state.counters["shapes"] = front.shapesDrawn();
  state.counters["draw_calls"] = front.sceneDrawCalls();
  state.counters["msaa"] = window->msaaSamples();
}
BENCHMARK(BM_WindowLevelFrame)
    ->ArgNames({"level", "high"})
    ->ArgsProduct({{1, 39}, {1, 0}})
    ->Iterations(600)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace curbside

#endif  // CURBSIDE_HAS_WINDOW
