// Loading levels: a shipped one, and refusing one with far too many coins. The refusal must
// cost one parse of the file, not a walk over each coin (a list is counted before it is read).
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

#include "scenes/content.h"
#include "scenes/levels.h"

namespace curbside {
namespace {

void BM_LoadShippedLevel(benchmark::State& state) {
  std::ifstream in(contentDir() + "/levels/level40.json");
  std::stringstream text;
  text << in.rdbuf();
  for (auto _ : state) benchmark::DoNotOptimize(parseLevel(text.str(), "levels/level40.json"));
}
BENCHMARK(BM_LoadShippedLevel)->Unit(benchmark::kMillisecond);

void BM_RefuseAMillionCoins(benchmark::State& state) {
  std::string text = R"({"timeLimit": 60, "spawn": {"position": [0, 1, 0]},
      "finish": {"position": [0, 1.5, 100]}, "coins": [)";
  for (int i = 0; i < 1'000'000; ++i)
    text += (i ? ", " : "") + std::string(R"({"position": [0, 1, 5]})");
  text += "]}";
  for (auto _ : state) {
    try {
      parseLevel(text, "levels/level02.json");
      state.SkipWithError("a million coins were accepted");
    } catch (const ContentError&) {
    }
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_RefuseAMillionCoins)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace curbside
