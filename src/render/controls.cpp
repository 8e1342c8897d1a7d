/*
 * Translates SDL events and polled gamepad state into the engine's InputState. handle() takes
 * events as they come, while beginFrame() runs once a frame for sticks, triggers and tilt, which
 * are states rather than events. Pointers are offered to the steering control first and to the
 * widget router only when steering does not take them. One pointer at a time, the mouse or the
 * primary finger, also drives the plain pointer fields. Keyboard and pad share keysHeld, with
 * padKeys_ recording which keys the pad put there.
 */
#include "render/controls.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/input_action.h"
#include "engine/ui/widgets.h"

namespace curbside::render {

namespace {

// Finger ids count up from 1, so the mouse's id never meets one of theirs.
constexpr int kMousePointer = 0;
constexpr float kMouseAxisPerPixel = 0.1f;  // "Mouse X" is pixels × 0.1, as on a desktop
constexpr float kKeyTiltPerSecond = 3;      // a held arrow tilts fully in a third of a second
constexpr float kStickDeadZone = 0.15f;
constexpr float kTriggerHeld = 0.3f;
constexpr float kGravity = 9.81f;

float stickAxis(SDL_GameController* pad, SDL_GameControllerAxis axis) {
  const float v = SDL_GameControllerGetAxis(pad, axis) / 32767.0f;
  if (std::abs(v) < kStickDeadZone) return 0;
  // Rescales what lies beyond the dead zone to start at 0: a raw 0.575 gives (0.575 − 0.15) / 0.85
  // = 0.5. Without this the axis would jump to 0.15 at the zone's edge. The clamp catches −32768,
  // which divides to just under −1.
  return std::clamp((v - std::copysign(kStickDeadZone, v)) / (1 - kStickDeadZone), -1.0f, 1.0f);
}

Button* fireButton(Engine& engine) {
  GameObject* o = engine.find("Fire");
  return o ? o->get<Button>() : nullptr;
}

}  // namespace

int keyFor(SDL_Keycode key) {
  switch (key) {
    case SDLK_UP:
    case SDLK_w:
      return KeyUp;
    case SDLK_DOWN:
    case SDLK_s:
      return KeyDown;
    case SDLK_LEFT:
    case SDLK_a:
      return KeyLeft;
    case SDLK_RIGHT:
    case SDLK_d:
      return KeyRight;
    case SDLK_SPACE:
      return KeyBrake;
    case SDLK_ESCAPE:
      return KeyEscape;
    case SDLK_f:
      return KeyFire;
    default:
      return 0;
  }
}

bool togglePause(Engine& engine) { return raiseInputAction(engine, InputAction::Pause); }

Controls::Controls() { SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER); }

Controls::~Controls() {
  // The pad is closed while its subsystem is still running.
  if (pad_) SDL_GameControllerClose(pad_);
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// Clears only what this object remembers, not any InputState. With padKeys_ empty, the next
// beginFrame() enters the pad's held keys afresh, which a new engine needs. The opened pad is
// kept.
void Controls::reset() {
  router_.cancelAll();
  steering_.reset();
  fingers_.clear();
  primaryFinger_ = -1;
  padKeys_.clear();
}

void Controls::pointerDown(InputState& in, int id, Vec2 p, const Layout& widgets, bool blocked) {
  in.pointerDown = in.pointerHeld = true;
  in.pointerPosition = p;
  // Steering has first claim: a press it takes never reaches the router, so one finger cannot hold
  // the wheel and a button at once.
  if (!blocked && !steering_.down(id, p, widgets)) router_.down(id, p, widgets);
}

// Deltas are added up, because several motion events can arrive within one frame. Fingers other
// than the primary one still move what they hold, but leave the shared pointer fields alone.
void Controls::pointerMove(InputState& in, int id, Vec2 p, Vec2 delta, bool primary) {
  if (primary) {
    // While the wheel is up, only the pointer holding it turns it.
    if (!steering_.wheelShown()) in.pointerDelta += delta;
    in.pointerPosition = p;
    in.mouseX += delta.x * kMouseAxisPerPixel;
  }
  steering_.move(id, p, delta, in);
  router_.move(id, p, delta);
}

void Controls::pointerUp(InputState& in, int id, Vec2 p, const Layout& widgets, bool primary) {
  if (primary) {
    in.pointerHeld = false;
    in.pointerReleased = true;
    in.pointerPosition = p;
  }
  if (!steering_.up(id, in)) router_.up(id, p, widgets);
}

// Acts only when the pad's own state changes. beginFrame() calls this every frame, and an idle pad
// would otherwise erase an arrow held on the keyboard each time; here the erase finds nothing in
// padKeys_ and keysHeld stays untouched.
void Controls::setPadKey(InputState& in, int key, bool held) {
  if (held && padKeys_.insert(key).second) in.keysHeld.insert(key);
  if (!held && padKeys_.erase(key)) in.keysHeld.erase(key);
}

void Controls::handle(const SDL_Event& e, Engine& engine, const Layout& widgets, bool blocked) {
  InputState& in = engine.input();
  const Vec2 screen = widgets.screen;
  switch (e.type) {
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // fingers arrive as their own events
      pointerMove(in, kMousePointer, {float(e.motion.x), float(e.motion.y)},
                  {float(e.motion.xrel), float(e.motion.yrel)}, true);
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      pointerDown(in, kMousePointer, {float(e.button.x), float(e.button.y)}, widgets, blocked);
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      pointerUp(in, kMousePointer, {float(e.button.x), float(e.button.y)}, widgets, true);
      break;
    case SDL_FINGERDOWN: {
      // Each touch gets a fresh id, even when SDL reuses a finger's own.
      const int id = nextFingerId_++;
      fingers_[e.tfinger.fingerId] = id;
      in.touchCount = static_cast<int>(fingers_.size());
      // SDL gives touches as fractions of the window: 0.5 on a 1280 wide screen is pixel 640.
      const Vec2 p{e.tfinger.x * screen.x, e.tfinger.y * screen.y};
      // The first finger down becomes primary. When it lifts, no finger already down replaces it;
      // the next one to land does.
      if (primaryFinger_ < 0) {
        primaryFinger_ = id;
        pointerDown(in, id, p, widgets, blocked);
      } else if (!blocked && !steering_.down(id, p, widgets)) {
        router_.down(id, p, widgets);
      }
      break;
    }
    case SDL_FINGERMOTION: {
      auto it = fingers_.find(e.tfinger.fingerId);
      // A finger whose press was not recorded, for instance because reset() came in between, is
      // ignored.
      if (it == fingers_.end()) break;
      pointerMove(in, it->second, {e.tfinger.x * screen.x, e.tfinger.y * screen.y},
                  {e.tfinger.dx * screen.x, e.tfinger.dy * screen.y}, it->second == primaryFinger_);
      break;
    }
    case SDL_FINGERUP: {
      auto it = fingers_.find(e.tfinger.fingerId);
      if (it == fingers_.end()) break;
      const int id = it->second;
      // Erased before counting, so touchCount is already without this finger. The primary mark
      // goes only after pointerUp(), whose argument depends on it.
      fingers_.erase(it);
      in.touchCount = static_cast<int>(fingers_.size());
      pointerUp(in, id, {e.tfinger.x * screen.x, e.tfinger.y * screen.y}, widgets,
                id == primaryFinger_);
      if (id == primaryFinger_) primaryFinger_ = -1;
      break;
    }
    case SDL_KEYDOWN: {
      // Key repeat would toggle the pause over and over while Escape is held.
      if (e.key.repeat) break;
      const int key = keyFor(e.key.keysym.sym);
      if (key == 0) break;
      in.keysHeld.insert(key);
      if (key == KeyEscape && !blocked) togglePause(engine);
      // The fire key works the on-screen button itself, looked up by name each time; a scene
      // without one just records the key.
      if (key == KeyFire)
        if (Button* b = fireButton(engine)) b->press();
      break;
    }
    case SDL_KEYUP: {
      const int key = keyFor(e.key.keysym.sym);
      if (key == 0) break;
      in.keysHeld.erase(key);
      if (key == KeyFire)
        if (Button* b = fireButton(engine)) b->release();
      break;
    }
    case SDL_CONTROLLERDEVICEADDED:
      // Only one pad is used at a time, and others added while it is open are ignored. Here
      // `which` is a device index, but in the removal event it is an instance id, hence the
      // different comparison there.
      if (!pad_) {
        pad_ = SDL_GameControllerOpen(e.cdevice.which);
        padHasMotion_ = pad_ && SDL_GameControllerHasSensor(pad_, SDL_SENSOR_ACCEL) &&
                        SDL_GameControllerSetSensorEnabled(pad_, SDL_SENSOR_ACCEL, SDL_TRUE) == 0;
      }
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (pad_ && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad_)) == e.cdevice.which) {
        SDL_GameControllerClose(pad_);
        pad_ = nullptr;
        padHasMotion_ = false;
        // Loops over a copy, since setPadKey() erases from padKeys_ and would invalidate the
        // iterator.
        for (int key : std::set<int>(padKeys_)) setPadKey(in, key, false);
        in.stick = {0, 0};
      }
      break;
    case SDL_CONTROLLERBUTTONDOWN:
      if (e.cbutton.button == SDL_CONTROLLER_BUTTON_START && !blocked) togglePause(engine);
      break;
    case SDL_CONTROLLERSENSORUPDATE:
      if (e.csensor.sensor == SDL_SENSOR_ACCEL)
        padTilt_ = std::clamp(e.csensor.data[0] / kGravity, -1.0f, 1.0f);
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        router_.cancelAll();
        steering_.reset();
        in.keysHeld.clear();
        in.pointerHeld = false;
      }
      break;
    default:
      break;
  }
}

void Controls::beginFrame(Engine& engine, float dt, const Layout& widgets) {
  InputState& in = engine.input();
  if (pad_) {
    // SDL's vertical axis grows downwards; the minus makes pushing the stick up positive.
    in.stick = {stickAxis(pad_, SDL_CONTROLLER_AXIS_LEFTX),
                -stickAxis(pad_, SDL_CONTROLLER_AXIS_LEFTY)};
    auto pressed = [&](SDL_GameControllerButton b) {
      return SDL_GameControllerGetButton(pad_, b) != 0;
    };
    auto trigger = [&](SDL_GameControllerAxis a) {
      return SDL_GameControllerGetAxis(pad_, a) / 32767.0f > kTriggerHeld;
    };
    setPadKey(in, KeyUp,
              trigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT) || pressed(SDL_CONTROLLER_BUTTON_DPAD_UP));
    setPadKey(in, KeyDown,
              trigger(SDL_CONTROLLER_AXIS_TRIGGERLEFT) || pressed(SDL_CONTROLLER_BUTTON_DPAD_DOWN));
    setPadKey(in, KeyLeft, pressed(SDL_CONTROLLER_BUTTON_DPAD_LEFT));
    setPadKey(in, KeyRight, pressed(SDL_CONTROLLER_BUTTON_DPAD_RIGHT));
    setPadKey(in, KeyBrake, pressed(SDL_CONTROLLER_BUTTON_A));
  }
  // Tilt: the pad's motion when it has some, else the arrows tilt the "device" smoothly.
  const float keys =
      (in.keysHeld.count(KeyRight) ? 1.0f : 0.0f) - (in.keysHeld.count(KeyLeft) ? 1.0f : 0.0f);
  // A held arrow overrides the motion sensor. Left and right together cancel to 0, which hands the
  // tilt back to the sensor.
  if (padHasMotion_ && keys == 0) {
    in.tilt.x = padTilt_;
  } else {
    // At 60 frames a second the step is 0.05, so full tilt takes 20 frames; after release the tilt
    // returns to 0 at the same pace.
    const float step = kKeyTiltPerSecond * dt;
    in.tilt.x += std::clamp(keys - in.tilt.x, -step, step);
  }
  // Runs last, so the steering control works on input that already has this frame's stick, keys
  // and tilt.
  steering_.beginFrame(in, widgets);
}

}  // namespace curbside::render
