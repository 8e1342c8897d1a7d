// How each on-screen control scheme turns the engine's input into a driver's wish.
// Keyboard keys count in every scheme; the on-screen pedal and steer buttons arrive as the
// same key codes.
#pragma once

#include "engine/input.h"
#include "vehicle/vehicle.h"

namespace curbside {

/// State a scheme keeps between frames (the steering wheel's turn).
struct SchemeState {
  float wheel = 0;  ///< steering-wheel scheme: −1..1, follows horizontal drags
};

/// Reads the driver's input for this frame of `dt` seconds.
/// Buttons: KeyUp/KeyDown throttle and reverse, KeyLeft/KeyRight steer, KeyBrake brake.
/// Gyro: device tilt x steers. Steering wheel: a held pointer dragged sideways turns the
/// wheel, which springs back when let go. Joystick: stick x steers, stick y > 0 drives on.
DriverInput readDriverInput(const InputState& in, ControlScheme scheme, SchemeState& state,
                            float dt);

}  // namespace curbside
