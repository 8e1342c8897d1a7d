#include "engine/handle.h"

namespace curbside {

Registry& Registry::instance() {
  static Registry registry;
  return registry;
}

void Registry::add(Entity& e) {
  uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.push_back({});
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
