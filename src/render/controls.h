// The player's controls on a desktop, into the engine's InputState before each frame:
//   mouse and touch   the pointer (position, edges, "Mouse X"), and through the widget
//                     router the on-screen buttons, sliders and drags; several fingers can
//                     hold several buttons, and one the scheme's wheel or stick
//                     (steering_control.h) beside them
//   keyboard          arrows or WASD drive, space brakes, F fires, Escape pauses or resumes;
//                     left and right also tilt the device for the gyro scheme
//   gamepad           left stick for the joystick scheme, its motion sensor for the gyro
//                     scheme, triggers and d-pad drive, A brakes, Start pauses
// Keyboard and gamepad drive in every scheme.
#pragma once

#include <SDL.h>

#include <map>
#include <set>

#include "engine/engine.h"
#include "render/pointer_router.h"
#include "render/steering_control.h"

namespace curbside::render {

/// The engine key an SDL key stands for; 0 when it drives nothing.
int keyFor(SDL_Keycode key);

/// Escape's job: the pause action (resume when paused, pause while driving). False when
/// nothing in the scene took it.
bool togglePause(Engine& engine);

class Controls {
 public:
  Controls();
  ~Controls();
  Controls(const Controls&) = delete;
  Controls& operator=(const Controls&) = delete;

  /// Takes one event. `widgets` is the layout the pointer router hits; with `blocked` (a
  /// full-screen ad is up) no pointer reaches the game.
  void handle(const SDL_Event& event, Engine& engine, const Layout& widgets, bool blocked);
  /// Per-frame input that is a state rather than an event: stick, tilt, triggers, and what
  /// the steering control of `widgets` holds.
  void beginFrame(Engine& engine, float dt, const Layout& widgets);
  /// The scheme's wheel or stick, which the window draws.
  const SteeringControl& steering() const { return steering_; }
  /// A new engine, or focus lost: nothing is held any more.
  void reset();

 private:
  void pointerDown(InputState& in, int id, Vec2 p, const Layout& widgets, bool blocked);
  void pointerMove(InputState& in, int id, Vec2 p, Vec2 delta, bool primary);
  void pointerUp(InputState& in, int id, Vec2 p, const Layout& widgets, bool primary);
  void setPadKey(InputState& in, int key, bool held);

  PointerRouter router_;
  SteeringControl steering_;
  std::map<SDL_FingerID, int> fingers_;  // finger → router pointer id
  int primaryFinger_ = -1;
  int nextFingerId_ = 1;
  std::set<int> padKeys_;
  SDL_GameController* pad_ = nullptr;
  float padTilt_ = 0;
  bool padHasMotion_ = false;
};

}  // namespace curbside::render
