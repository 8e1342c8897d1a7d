// What one run of the game keeps beyond its scene: the handle registry, the services it was
// handed, and the state the layers above keep for the whole run (the control scheme, a
// once-a-run flag, the showroom's drag flags). Each engine has one, so a launch, which makes
// a fresh engine, starts from a fresh run and nothing has to be put back by hand.
#pragma once

#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/handle.h"

namespace curbside {

class RunState {
 public:
  RunState() = default;
  RunState(const RunState&) = delete;
  RunState& operator=(const RunState&) = delete;
  ~RunState() { dropState(); }

  /// The run of the current engine, or null while no engine is current.
  static RunState* current();

  Registry& handles() { return handles_; }

  /// The run's T, value-initialised on first use. The layer that defines T is the only one
  /// that names it, so the engine never knows what the layers above keep.
  template <class T>
  T& get() {
    for (auto& [type, state] : state_)
      if (type == typeid(T)) return *static_cast<T*>(state.get());
    auto made = std::make_shared<T>();
    T& ref = *made;
    state_.emplace_back(typeid(T), std::move(made));
    return ref;
  }

  /// Drops every T, newest first (the engine does this as it goes: services stop their
  /// threads while the clock they read still exists). The handles stay for anything that
  /// outlives the engine to leave.
  void dropState() {
    while (!state_.empty()) {
      auto last = std::move(state_.back().second);
      state_.pop_back();
    }
  }

 private:
  Registry handles_;
  std::vector<std::pair<std::type_index, std::shared_ptr<void>>> state_;
};

/// The current run's T, or null while no engine is current (a setter called as the game
/// goes then has nothing to change).
template <class T>
T* currentRunState() {
  RunState* run = RunState::current();
  return run ? &run->get<T>() : nullptr;
}

}  // namespace curbside
