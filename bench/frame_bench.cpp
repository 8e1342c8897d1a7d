// Play in numbers: one frame of the busiest level with the autopilot driving (engine, game
// and physics; nothing is drawn) and the heap allocations such a frame makes, building the
// "GamePlay" scene with that level, and the autopilot through all forty levels: play speed
// in game seconds per real second, the whole run's time and its peak memory.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

#include "alloc_count.h"
#include "app/autopilot.h"
#include "app/game.h"
#include "scenes/levels.h"
#include "scenes/scenes.h"
#include "vehicle/vehicle.h"

namespace curbside {
namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kPastCountdown = 7 * 60;  // frames: the countdown is 6 s, then the car is off
constexpr int kSteadyFrames = 20 * 60;  // measured frames: 20 s of driving
constexpr int kShownAllocations = 8;

size_t thingsIn(const LevelDef& d) {
  return d.ground.size() + d.walls.size() + d.failZones.size() + d.endZones.size() +
         d.water.size() + d.checkpoints.size() + d.coins.size() + d.fuelCans.size() +
         d.gunPickups.size() + d.gunRemovals.size() + d.arrows.size() + d.traffic.size() +
         d.boostZones.size() + d.parkingZones.size() + d.pedestrians.size() + d.spinners.size() +
         (d.rider ? 1 : 0);
}

/// The level index with the most things on its track: the busiest and the largest to build.
int busiestLevel() {
  const auto& all = levels();
  size_t best = 0;
  for (size_t i = 1; i < all.size(); ++i)
    if (thingsIn(all[i]) > thingsIn(all[best])) best = i;
  return static_cast<int>(best);
}

GameOptions quietGame() {
  GameOptions o;
  o.scenes = sceneList();
  o.scenes.push_back({"Empty", [](Engine&) {}});  // what a scene build is measured from
  return o;
}

/// A game in "GamePlay" at `level`, car 0, the autopilot at the wheel, or else the pedals
/// held in `held`.
struct LevelInPlay {
  explicit LevelInPlay(int level, const DriverInput* held = nullptr)
      : game(quietGame(), nullptr), bot(held == nullptr) {
    Prefs(game.store()).SetInt("CurrentLevel", level);
    game.launch("GamePlay");
    if (bot)
      setAutopilot(game.engine(), true);
    else
      VehicleController::setOverrideInput(held);
  }
  ~LevelInPlay() {
    if (bot)
      setAutopilot(game.engine(), false);
    else
      VehicleController::setOverrideInput(nullptr);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) game.engine().frame(kFrame);
  }
  Game game;
  bool bot;
};

void printSites(const char* what, const std::vector<std::string>& sites) {
  for (size_t i = 0; i < sites.size(); ++i)
    std::fprintf(stderr, "%s allocation %zu: %s\n", what, i + 1, sites[i].c_str());
}

void BM_FrameOfBusiestLevel(benchmark::State& state) {
  const int level = busiestLevel();
  LevelInPlay play(level);
  play.frames(kPastCountdown);
  Engine& engine = play.game.engine();
  const uint64_t before = bench::allocations();
  for (auto _ : state) engine.frame(kFrame);
  const uint64_t allocations = bench::allocations() - before;
  state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(allocations) /
                                                      static_cast<double>(state.iterations()));
  state.counters["game_s_per_s"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * kFrame, benchmark::Counter::kIsRate);
  state.SetLabel(fmt::format("level {} ({} things)", level + 1, thingsIn(levels()[level])));

  // Where the allocations of the next second of play come from, for whoever removes them.
  bench::recordAllocations(kShownAllocations);
  play.frames(60);
  printSites("autopilot frame", bench::recordedAllocations());
}
BENCHMARK(BM_FrameOfBusiestLevel)->Iterations(kSteadyFrames)->Unit(benchmark::kMicrosecond);

// The same level with the pedals held instead of the autopilot: the game's own allocations,
// without the driver's.
void BM_FrameOfBusiestLevelPedalsHeld(benchmark::State& state) {
  static const DriverInput pedals{0.4f, 0, 0};
  LevelInPlay play(busiestLevel(), &pedals);
  play.frames(kPastCountdown);
  Engine& engine = play.game.engine();
  const uint64_t before = bench::allocations();
  for (auto _ : state) engine.frame(kFrame);
  state.counters["allocs/frame"] = benchmark::Counter(
      static_cast<double>(bench::allocations() - before) / static_cast<double>(state.iterations()));
  bench::recordAllocations(kShownAllocations);
  play.frames(60);
  printSites("game frame", bench::recordedAllocations());
}
BENCHMARK(BM_FrameOfBusiestLevelPedalsHeld)->Iterations(5 * 60)->Unit(benchmark::kMicrosecond);

void BM_BuildGamePlayWithLargestLevel(benchmark::State& state) {
  Game game(quietGame(), nullptr);
  Prefs(game.store()).SetInt("CurrentLevel", busiestLevel());
  game.launch("Empty");
  Engine& engine = game.engine();
  engine.loadSceneNow("GamePlay");  // content read once, as a run does before its first level
  for (auto _ : state) {
    state.PauseTiming();
    engine.loadSceneNow("Empty");
    state.ResumeTiming();
    engine.loadSceneNow("GamePlay");
  }
}
BENCHMARK(BM_BuildGamePlayWithLargestLevel)->Unit(benchmark::kMillisecond);

/// The peak resident memory since the last reset, in MB (Linux).
double peakMemoryMB() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024;
  return 0;
}
void resetPeakMemory() { std::ofstream("/proc/self/clear_refs") << "5"; }

void BM_AutopilotThroughAllLevels(benchmark::State& state) {
  for (auto _ : state) {
    resetPeakMemory();
    int finished = 0;
    double gameSeconds = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int level = 1; level <= static_cast<int>(levels().size()); ++level) {
      const AutopilotResult r = runAutopilot(level, 0);
      finished += r.finished;
      gameSeconds += 6 + r.time;  // the countdown, then the clock
    }
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.counters["levels_finished"] = finished;
    state.counters["game_s_per_s"] = gameSeconds / wall;
    state.counters["peak_MB"] = peakMemoryMB();
  }
}
BENCHMARK(BM_AutopilotThroughAllLevels)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace curbside
