// Cost of one store write, the thing the game does on coin pickups and slider moves.
// The SQLite write is a committed WAL transaction; memory is the floor to compare with.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "storage/prefs.h"

namespace curbside {
namespace {

void writeLoop(benchmark::State& state, PrefBackend& backend) {
  Prefs prefs(backend);
  int value = 0;
  for (auto _ : state) prefs.SetInt("TotalCash", ++value);
  state.SetItemsProcessed(state.iterations());
}

void BM_SqliteWrite(benchmark::State& state) {
  char pattern[] = "/tmp/curbside-prefs-bench-XXXXXX";
  const std::string dir = mkdtemp(pattern);
  {
    OpenedPrefs opened = openSqlitePrefs(dir);
    if (!opened.backend) {
      state.SkipWithError(opened.error.c_str());
    } else {
      writeLoop(state, *opened.backend);
    }
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SqliteWrite);

void BM_MemoryWrite(benchmark::State& state) {
  auto backend = makeMemoryPrefs();
  writeLoop(state, *backend);
}
BENCHMARK(BM_MemoryWrite);

void BM_SqliteRead(benchmark::State& state) {
  char pattern[] = "/tmp/curbside-prefs-bench-XXXXXX";
  const std::string dir = mkdtemp(pattern);
  {
    OpenedPrefs opened = openSqlitePrefs(dir);
    if (!opened.backend) {
      state.SkipWithError(opened.error.c_str());
    } else {
      Prefs prefs(*opened.backend);
      prefs.SetInt("TotalCash", 5000);
      for (auto _ : state) benchmark::DoNotOptimize(prefs.GetInt("TotalCash"));
    }
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SqliteRead);

}  // namespace
}  // namespace curbside
