// Input actions: what a key or pad button means to the game, raised by the window and
// handled by whichever active component takes it. The window names no game class.
#pragma once

#include "engine/engine.h"

namespace curbside {

enum class InputAction {
  Pause,  ///< pause while driving, resume when paused (Escape, a pad's Start)
};

class InputActionHandler {
 public:
  virtual ~InputActionHandler() = default;
  /// True when the action did something.
  virtual bool onInputAction(InputAction action) = 0;
};

/// Hands `action` to the first active handler; false when none took it.
inline bool raiseInputAction(Engine& engine, InputAction action) {
  for (InputActionHandler* h : engine.findObjectsOfType<InputActionHandler>())
    if (h->onInputAction(action)) return true;
  return false;
}

}  // namespace curbside
