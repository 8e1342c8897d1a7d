// What a player waits for: the launch up to the first frame (in this process with content
// already read, and as a fresh process that reads it), and one store write as the game makes
// it on a coin or a slider, median and 99th percentile.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "app/game.h"
#include "storage/prefs.h"

namespace curbside {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

void BM_LaunchToFirstFrame(benchmark::State& state) {
  {
    Game warm({}, nullptr);
    warm.launch();
  }  // content is read once per process
  for (auto _ : state) {
    Game game({}, nullptr);
    game.launch();
    game.engine().frame(1.0f / 60);
    state.PauseTiming();
    game.shutdown();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LaunchToFirstFrame)->Unit(benchmark::kMillisecond);

/// The `curbside` executable beside this benchmark.
fs::path curbsideBinary() { return fs::read_symlink("/proc/self/exe").parent_path() / "curbside"; }

void BM_ProcessLaunchToFirstFrame(benchmark::State& state) {
  const fs::path binary = curbsideBinary();
  if (!fs::exists(binary)) return state.SkipWithError("no curbside beside the benchmark");
  const fs::path script = fs::temp_directory_path() / "curbside-launch-bench.run";
  std::ofstream(script) << "launch\nframes 1\n";
  for (auto _ : state) {
    const pid_t pid = fork();
    if (pid == 0) {
      if (!freopen("/dev/null", "w", stdout)) _exit(126);
      execl(binary.c_str(), binary.c_str(), "run", script.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) state.SkipWithError("the run failed");
  }
  fs::remove(script);
}
BENCHMARK(BM_ProcessLaunchToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_StoreWriteLatency(benchmark::State& state) {
  const fs::path dir =
      fs::temp_directory_path() / ("curbside-write-bench-" + std::to_string(getpid()));
  fs::remove_all(dir);
  {
    OpenedPrefs opened = openSqlitePrefs(dir.string());
    if (!opened.backend) return state.SkipWithError(opened.error.c_str());
    Prefs prefs(*opened.backend);
    std::vector<double> micros;
    micros.reserve(static_cast<size_t>(state.max_iterations));
    int value = 0;
    for (auto _ : state) {
      const auto start = Clock::now();
      prefs.SetInt("TotalCash", ++value);
      micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    std::sort(micros.begin(), micros.end());
    auto at = [&](double q) { return micros[static_cast<size_t>(q * (micros.size() - 1))]; };
    state.counters["median_us"] = at(0.5);
    state.counters["p99_us"] = at(0.99);
    state.counters["max_us"] = micros.back();
  }
  fs::remove_all(dir);
}
BENCHMARK(BM_StoreWriteLatency)->Iterations(20000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace curbside
