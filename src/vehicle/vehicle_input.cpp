#include "vehicle/vehicle_input.h"

#include <algorithm>
#include <cmath>

namespace curbside {

namespace {
constexpr float kGyroGain = 1.5f;        // a modest tilt gives full lock
constexpr float kWheelPixels = 150;      // a drag this long turns the wheel to full lock
constexpr float kWheelReturnPerSec = 4;  // a released wheel centres in a quarter second

float axis(const InputState& in, Key negative, Key positive) {
  return (in.keysHeld.count(positive) ? 1.0f : 0.0f) - (in.keysHeld.count(negative) ? 1.0f : 0.0f);
}

// The stronger of two wishes wins, so keyboard and scheme never cancel out.
float stronger(float a, float b) { return std::abs(a) >= std::abs(b) ? a : b; }
}  // namespace

DriverInput readDriverInput(const InputState& in, ControlScheme scheme, SchemeState& state,
                            float dt) {
  DriverInput keys;
  keys.throttle = axis(in, KeyDown, KeyUp);
  keys.steer = axis(in, KeyLeft, KeyRight);
  keys.brake = in.keysHeld.count(KeyBrake) ? 1.0f : 0.0f;

  DriverInput fromScheme;
  switch (scheme) {
    case ControlScheme::Buttons:
      break;  // the on-screen buttons are the keys
    case ControlScheme::Gyro:
      fromScheme.steer = std::clamp(in.tilt.x * kGyroGain, -1.0f, 1.0f);
      break;
    case ControlScheme::SteeringWheel:
      if (in.pointerHeld) {
        state.wheel = std::clamp(state.wheel + in.pointerDelta.x / kWheelPixels, -1.0f, 1.0f);
      } else {
        float back = kWheelReturnPerSec * dt;
        state.wheel =
            std::abs(state.wheel) <= back ? 0 : state.wheel - std::copysign(back, state.wheel);
      }
      fromScheme.steer = state.wheel;
      break;
    case ControlScheme::Joystick:
      fromScheme.steer = std::clamp(in.stick.x, -1.0f, 1.0f);
      fromScheme.throttle = std::clamp(in.stick.y, -1.0f, 1.0f);
      break;
  }
  return {stronger(keys.throttle, fromScheme.throttle), stronger(keys.steer, fromScheme.steer),
          std::max(keys.brake, fromScheme.brake)};
}

}  // namespace curbside
