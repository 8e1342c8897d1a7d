// A bare engine for the camera components: frames with a chosen pointer state.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "cameras/my_camera.h"
#include "cameras/my_drag.h"
#include "engine/engine.h"
#include "engine/physics/bullet_physics.h"
#include "storage/prefs.h"

namespace curbside::testing {

struct Pointer {
  bool held = false;
  bool released = false;
  float mouseX = 0;
  int touches = 0;
};

class CameraFixture : public ::testing::Test {
 protected:
  CameraFixture() {
    engine.trace = [this](std::string_view kind, std::string_view text) {
      if (kind == "log" && text == "isdrag false") ++circlingLogs;
    };
  }
  void build(const std::function<void()>& fn) { engine.build(fn); }
  void frames(int n, Pointer p = {}) {
    for (int i = 0; i < n; ++i) {
      InputState& in = engine.input();
      // This must run before pointerHeld is overwritten, because it compares with the value left
      // from before; with the two lines swapped it would never be true.
      in.pointerDown = p.held && !in.pointerHeld;
      in.pointerHeld = p.held;
      // Set on each of the n frames, so a single release needs a call with n of 1.
      in.pointerReleased = p.released;
      in.mouseX = p.mouseX;
      in.touchCount = p.touches;
      engine.frame(kFrame);
    }
  }
  /// Heading in degrees, -180..180.
  static float yaw(const GameObject& o) {
    // Angles above 180 wrap to the negative side: 350 becomes -10.
    float y = o.eulerAngles().y;
    return y > 180 ? y - 360 : y;
  }
  static float horizontalDistance(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

  static constexpr float kFrame = 1.0f / 60;
  // Declared ahead of engine, which is built from *store; members are destroyed in reverse order,
  // so the store outlives the engine.
  std::unique_ptr<PrefBackend> store = makeMemoryPrefs();
  Engine engine{*store, makeBulletPhysics};
  int circlingLogs = 0;
};

}  // namespace curbside::testing
