// Generational handles: a reference to an object or component that reads as empty once
// its target is destroyed, instead of dangling.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace curbside {

class Entity;

/// Slot map of every live object and component of one run. Main thread only.
class Registry {
 public:
  struct Slot {
    Entity* entity = nullptr;
    uint32_t generation = 1;
  };
  /// Each registry starts its generations apart from those of the registries before it,
  /// so a handle kept from an earlier run reads as empty instead of naming a stranger.
  Registry();
  Registry(const Registry&) = delete;
  Registry& operator=(const Registry&) = delete;
  /// The current run's registry; throws std::logic_error while no engine is current.
  static Registry& current();
  /// The current run's registry, or null.
  static Registry* currentOrNull();
  /// Gives `e` a slot; returns its index and generation through `e`.
  void add(Entity& e);
  void remove(Entity& e);
  Entity* lookup(uint32_t index, uint32_t generation) const {
    if (index >= slots_.size()) return nullptr;
    const Slot& s = slots_[index];
    return s.generation == generation ? s.entity : nullptr;
  }
  size_t liveCount() const { return slots_.size() - free_.size(); }

 private:
  std::vector<Slot> slots_;
  std::vector<uint32_t> free_;
  uint32_t firstGeneration_;
};

/// Base of everything a handle can name.
class Entity {
 public:
  Entity() : registry_(&Registry::current()) { registry_->add(*this); }
  Entity(const Entity&) = delete;
  Entity& operator=(const Entity&) = delete;
  virtual ~Entity() { registry_->remove(*this); }
  uint32_t slotIndex() const { return index_; }
  uint32_t slotGeneration() const { return generation_; }

 private:
  friend class Registry;
  Registry* registry_;  // the run it was made in, which outlives it
  uint32_t index_ = 0;
  uint32_t generation_ = 0;
};

/// Handle to a T (a GameObject or a Component class). Empty after its target is destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) {  // NOLINT: implicit on purpose, like a pointer
    if (p) {
      index_ = p->slotIndex();
      generation_ = p->slotGeneration();
    }
  }
  Ref(T& p) : Ref(&p) {}
  template <class U>
  Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

  T* get() const {
    if (generation_ == 0) return nullptr;
    Registry* run = Registry::currentOrNull();
    return run ? static_cast<T*>(run->lookup(index_, generation_)) : nullptr;
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return index_ == o.index_ && generation_ == o.generation_; }
  void reset() { index_ = generation_ = 0; }

 private:
  uint32_t index_ = 0;
  uint32_t generation_ = 0;
};

}  // namespace curbside
