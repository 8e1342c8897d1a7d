// What a player waits for: the launch up to the first frame (in this process with content
// already read, and as a fresh process that reads it, also beside an empty program), and one
// store write as the game makes it on a coin or a slider, median and 99th percentile.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/game.h"
#include "storage/prefs.h"

extern char** environ;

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

/// A program beside this benchmark.
fs::path besideBenchmark(const char* name) {
  return fs::read_symlink("/proc/self/exe").parent_path() / name;
}

/// Runs ARGS[0] with its output dropped; false when it does not exit 0. Spawned rather than
/// forked, so the benchmark's own size does not weigh on the child's start. `faults`, when
/// given, receives the child's page faults.
bool runToExit(const std::vector<std::string>& args, long* faults = nullptr) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t io;
  posix_spawn_file_actions_init(&io);
  posix_spawn_file_actions_addopen(&io, 1, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int failed = posix_spawn(&pid, argv[0], &io, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&io);
  if (failed) return false;
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  if (faults) *faults = usage.ru_minflt + usage.ru_majflt;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

/// A script that launches the game and plays one frame.
fs::path oneFrameScript() {
  const fs::path script = fs::temp_directory_path() / "curbside-launch-bench.run";
  std::ofstream(script) << "launch\nframes 1\n";
  return script;
}

void BM_ProcessLaunchToFirstFrame(benchmark::State& state) {
  const fs::path binary = besideBenchmark("curbside");
  if (!fs::exists(binary)) return state.SkipWithError("no curbside beside the benchmark");
  const fs::path script = oneFrameScript();
  for (auto _ : state)
    if (!runToExit({binary, "run", script})) state.SkipWithError("the run failed");
  fs::remove(script);
}
BENCHMARK(BM_ProcessLaunchToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same launch against an empty C++ program built alongside (bench/empty_program.cpp),
// the two run in turn so that a busy machine slows both alike. Reports each one's median,
// the ratio of the medians, and each one's page faults (the last run's).
void BM_ProcessLaunchAgainstEmptyProgram(benchmark::State& state) {
  const fs::path binary = besideBenchmark("curbside"), empty = besideBenchmark("empty_program");
  if (!fs::exists(binary) || !fs::exists(empty))
    return state.SkipWithError("no curbside or empty_program beside the benchmark");
  const fs::path script = oneFrameScript();
  long emptyFaults = 0, launchFaults = 0;
  auto timed = [](const std::vector<std::string>& args, std::vector<double>& ms, long& faults) {
    const auto start = Clock::now();
    const bool ok = runToExit(args, &faults);
    ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    return ok;
  };
  std::vector<double> emptyMs, launchMs;
  for (auto _ : state) {
    if (!timed({empty}, emptyMs, emptyFaults) ||
        !timed({binary, "run", script}, launchMs, launchFaults))
      state.SkipWithError("a run failed");
  }
  fs::remove(script);
  auto median = [](std::vector<double>& v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
  };
  const double e = median(emptyMs), l = median(launchMs);
  state.counters["empty_ms"] = e;
  state.counters["launch_ms"] = l;
  state.counters["ratio"] = e > 0 ? l / e : 0;
  state.counters["empty_faults"] = static_cast<double>(emptyFaults);
  state.counters["launch_faults"] = static_cast<double>(launchFaults);
}
BENCHMARK(BM_ProcessLaunchAgainstEmptyProgram)
    ->Iterations(400)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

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
