// Frame time of the garage in the window at 1280×720: the showroom, the car on its
// turntable, the card with its picture and the widgets, at high quality and at low. Reports
// the mean and the 99th percentile in milliseconds and the scene's draw calls. Needs a
// display: start Xvfb first (scripts/xvfb.sh), as bench/window_frame_times.sh does.
#if CURBSIDE_HAS_WINDOW

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <numeric>
#include <vector>

#include "app/game.h"
#include "bench_window.h"
#include "render/front_end.h"
#include "scenes/content.h"

namespace curbside {
namespace {

constexpr float kFrame = 1.0f / 60;

void BM_WindowGarageFrame(benchmark::State& state) {
  const auto quality = state.range(0) ? render::Quality::High : render::Quality::Low;
  std::unique_ptr<render::Window> window = openBenchWindow(state, quality);
  if (!window) return;
  render::FrontEnd front(*window, quality, contentDir() + "/models", contentDir() + "/sounds");
  Game game(GameOptions{}, nullptr);
  game.onEngineCreated = [&](Engine& e) { front.attach(e); };
  game.launch("MainMenu");
  Engine& engine = game.engine();
  engine.findPath("Canvas/MainScreen")->setActive(false);
  engine.findPath("Canvas/GarageScreen")->setActive(true);
  // The first frames draw the cards' pictures once; time the frames after.
  for (int i = 0; i < 30; ++i) front.frame(engine, kFrame);

  std::vector<double> ms;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    front.frame(engine, kFrame);
    front.present();
    ms.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
  }
  std::sort(ms.begin(), ms.end());
  state.counters["mean_ms"] = std::accumulate(ms.begin(), ms.end(), 0.0) / ms.size();
  state.counters["p99_ms"] = ms[std::min(ms.size() - 1, static_cast<size_t>(ms.size() * 0.99))];
  state.counters["draw_calls"] = front.sceneDrawCalls();
}
BENCHMARK(BM_WindowGarageFrame)
    ->ArgNames({"high"})
    ->Args({1})
    ->Args({0})
    ->Iterations(600)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace curbside

#endif  // CURBSIDE_HAS_WINDOW
