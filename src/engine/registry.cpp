#include <atomic>
#include <stdexcept>

#include "engine/handle.h"
#include "engine/run_state.h"

namespace curbside {

namespace {
// Generations a registry may use before they meet those of the next one.
constexpr uint32_t kGenerationsPerRegistry = 1u << 20;
std::atomic<uint32_t> gNextFirstGeneration{1};
}  // namespace

Registry::Registry() : firstGeneration_(gNextFirstGeneration.fetch_add(kGenerationsPerRegistry)) {
  if (firstGeneration_ == 0) firstGeneration_ = 1;  // 0 is the empty handle's
}

Registry* Registry::currentOrNull() {
  RunState* run = RunState::current();
  return run ? &run->handles() : nullptr;
}

Registry& Registry::current() {
  Registry* r = currentOrNull();
  if (!r) throw std::logic_error("objects and components are made inside a running engine");
  return *r;
}

void Registry::add(Entity& e) {
  uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.push_back({nullptr, firstGeneration_});
  }
  slots_[index].entity = &e;
  e.index_ = index;
  e.generation_ = slots_[index].generation;
}

void Registry::remove(Entity& e) {
  Slot& s = slots_[e.index_];
  if (s.entity != &e) return;
  s.entity = nullptr;
  // A new generation makes every handle to the old occupant read empty.
  if (++s.generation == 0) s.generation = 1;
  free_.push_back(e.index_);
}

}  // namespace curbside
