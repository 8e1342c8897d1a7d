// The engine's own cost: a frame over many components that do nothing.
#include <benchmark/benchmark.h>

#include "engine/engine.h"
#include "engine/physics/bullet_physics.h"

namespace curbside {
namespace {

// Fills an engine with objects that carry ten components each, of a class that adds no behaviour,
// and times whole frames over them. The argument is the number of components, so 10000 makes 1000
// objects.
class Idle : public Component {
  CURBSIDE_COMPONENT(Idle)
};

void BM_FrameWithIdleComponents(benchmark::State& state) {
  auto store = makeMemoryPrefs();
  Engine engine(*store, makeBulletPhysics);
  const int count = static_cast<int>(state.range(0));
  engine.build([&] {
    for (int i = 0; i < count / 10; ++i) {
      auto& o = engine.createObject("o");
      for (int k = 0; k < 10; ++k) o.add<Idle>();
    }
  });
  // One untimed frame, so that work done only on the first stays out of the figure.
  engine.frame(1.0f / 60);
  for (auto _ : state) engine.frame(1.0f / 60);
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FrameWithIdleComponents)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace curbside
