// One input state per frame, filled by the window from SDL or by the runner's commands.
#pragma once

#include <set>

#include "base/math.h"

namespace curbside {

struct InputState {
  // Primary pointer button (mouse button or first touch).
  bool pointerDown = false;      ///< went down this frame
  bool pointerHeld = false;      ///< is down
  bool pointerReleased = false;  ///< went up this frame
  Vec2 pointerPosition{0, 0};    ///< pixels, 0,0 top-left
  Vec2 pointerDelta{0, 0};       ///< movement this frame, pixels
  /// The "Mouse X" axis: horizontal pointer movement this frame, scaled like a desktop
  /// mouse axis (pixels × 0.1).
  float mouseX = 0;
  int touchCount = 0;
  std::set<int> keysHeld;  ///< front-end key codes (see Key)
  Vec2 stick{0, 0};        ///< gamepad stick, -1..1
  Vec3 tilt{0, 0, 0};      ///< device tilt, x: -1 left .. 1 right

  /// Clears the per-frame edges and movement; held state stays.
  void endFrame() {
    pointerDown = pointerReleased = false;
    pointerDelta = {0, 0};
    mouseX = 0;
  }
};

/// Key codes shared by the window and the vehicle controller.
enum Key : int { KeyUp = 1, KeyDown, KeyLeft, KeyRight, KeyBrake, KeyEscape, KeyFire };

}  // namespace curbside
