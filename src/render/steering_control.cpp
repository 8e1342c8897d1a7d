/*
 * Draws the steering control and turns one pointer's press and drag into engine input. A press
 * inside the circle claims the pointer, and until it is released other pointers are refused. Wheel
 * drags go straight into the input as they arrive, while the stick's knob is stored and written
 * once per frame by beginFrame().
 */
#include "render/steering_control.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "render/theme.h"
#include "vehicle/vehicle.h"

namespace curbside::render {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kWheelLock = kPi * 0.6f;  // full lock turns the wheel a little past a quarter

ImU32 rgba(Color c) { return ImGui::ColorConvertFloat4ToU32({c.r, c.g, c.b, c.a}); }

ControlScheme scheme() { return VehicleController::controlScheme(); }

}  // namespace

// The circle is centred and may stand out above and below a flat place: 200 wide by 100 high gives
// min(200, 130) / 2, a radius of 65.
ControlCircle controlCircle(const PixelRect& place) {
  return {place.centre(), std::min(place.w, place.h * 1.3f) / 2};
}

void SteeringControl::draw(const Engine& engine, ImDrawList& d, const Layout& layout) const {
  if (!layout.steeringControl) return;
  const ControlCircle c = controlCircle(*layout.steeringControl);
  const ImVec2 at{c.centre.x, c.centre.y};
  const float r = c.radius;
  const float s = layout.scale;
  const ImU32 rim = rgba({1, 1, 1, 0.85f}), shade = rgba(theme::kShade);
  const bool held = pointer_.has_value();
  switch (scheme()) {
    case ControlScheme::SteeringWheel: {
      const VehicleController* car = engine.findObjectOfType<VehicleController>();
      const float turn = (car ? car->lastInput().steer : 0) * kWheelLock;
      d.AddCircleFilled(at, r, shade, 48);
      d.AddCircle(at, r * 0.84f, held ? rgba(theme::kChosen) : rim, 48, r * 0.16f);
      for (float a : {0.0f, kPi * 2 / 3, kPi * 4 / 3}) {
        // Screen y grows downwards, so adding a quarter turn points the first spoke straight down
        // when the wheel is centred, and a positive turn goes clockwise.
        const float t = a + turn + kPi / 2;
        d.AddLine(at, {at.x + std::cos(t) * r * 0.78f, at.y + std::sin(t) * r * 0.78f}, rim,
                  r * 0.11f);
      }
      // A mark at the top shows how far it is turned.
      const float top = turn - kPi / 2;
      d.AddCircleFilled({at.x + std::cos(top) * r * 0.84f, at.y + std::sin(top) * r * 0.84f},
                        r * 0.1f, rgba(theme::kChosen), 16);
      d.AddCircleFilled(at, r * 0.2f, rim, 24);
      return;
    }
    case ControlScheme::Joystick: {
      d.AddCircleFilled(at, r, shade, 48);
      d.AddCircle(at, r, rim, 48, 3 * s);
      for (float a = 0; a < 2 * kPi; a += kPi / 2) {
        const ImVec2 dir{std::cos(a), std::sin(a)};
        d.AddCircleFilled({at.x + dir.x * r * 0.8f, at.y + dir.y * r * 0.8f}, r * 0.05f, rim, 8);
      }
      const Vec2 k = held ? knob_ : Vec2{0, 0};
      // The knob's travel of 0.6 r plus its own radius of 0.4 r just reaches the rim. down() and
      // move() divide by the same 0.6, which keeps the knob under the pointer.
      const ImVec2 knob{at.x + k.x * r * 0.6f, at.y - k.y * r * 0.6f};
      d.AddCircleFilled(knob, r * 0.4f, held ? rgba(theme::kChosen) : rim, 32);
      d.AddCircle(knob, r * 0.4f, rgba({0, 0, 0, 0.3f}), 32, 2 * s);
      return;
    }
    case ControlScheme::Gyro: {
      // A level that leans with the device, over an arc marking full lock.
      const float tilt = std::clamp(const_cast<Engine&>(engine).input().tilt.x, -1.0f, 1.0f);
      d.AddCircleFilled(at, r, shade, 48);
      d.PathArcTo(at, r * 0.8f, -kPi * 0.85f, -kPi * 0.15f, 24);
      d.PathStroke(rim, 0, 3 * s);
      // Full tilt swings the needle 63 degrees from upright, exactly to the end of the arc drawn
      // above.
      const float a = -kPi / 2 + tilt * kPi * 0.35f;
      const ImVec2 tip{at.x + std::cos(a) * r * 0.8f, at.y + std::sin(a) * r * 0.8f};
      d.AddLine(at, tip, rgba(theme::kChosen), 5 * s);
      d.AddCircleFilled(tip, r * 0.12f, rgba(theme::kChosen), 16);
      const float bar = r * 0.75f;
      const float dx = std::cos(tilt * 0.5f) * bar, dy = std::sin(tilt * 0.5f) * bar;
      d.AddLine({at.x - dx, at.y + r * 0.35f - dy}, {at.x + dx, at.y + r * 0.35f + dy}, rim, 6 * s);
      return;
    }
    case ControlScheme::Buttons:
      return;
  }
}

SteeringControl::Kind SteeringControl::kindFor(const Layout& layout) {
  if (!layout.steeringControl) return Kind::None;
  if (scheme() == ControlScheme::SteeringWheel) return Kind::Wheel;
  if (scheme() == ControlScheme::Joystick) return Kind::Stick;
  return Kind::None;
}

bool SteeringControl::down(int pointer, Vec2 p, const Layout& layout) {
  kind_ = kindFor(layout);
  if (kind_ == Kind::None || pointer_) return false;
  // Kept for the whole drag: move() gets no layout and measures against this circle.
  circle_ = controlCircle(*layout.steeringControl);
  const Vec2 off = p - circle_.centre;
  if (glm::length(off) > circle_.radius) return false;
  pointer_ = pointer;
  knob_ = {0, 0};
  if (kind_ == Kind::Stick)
    knob_ = glm::clamp(Vec2{off.x, -off.y} / (circle_.radius * 0.6f), -1.0f, 1.0f);
  return true;
}

void SteeringControl::move(int pointer, Vec2 p, Vec2 delta, InputState& in) {
  if (pointer_ != pointer) return;
  if (kind_ == Kind::Wheel) in.pointerDelta += delta;
  if (kind_ == Kind::Stick) {
    Vec2 k = Vec2{p.x - circle_.centre.x, circle_.centre.y - p.y} / (circle_.radius * 0.6f);
    // Limits the knob to the unit circle and keeps its direction: (3, 4) becomes (0.6, 0.8).
    if (const float len = glm::length(k); len > 1) k /= len;
    knob_ = k;
  }
}

bool SteeringControl::up(int pointer, InputState& in) {
  if (pointer_ != pointer) return false;
  pointer_.reset();
  knob_ = {0, 0};
  // beginFrame() writes the stick only while a pointer holds it, so without this the last
  // deflection would stay in the input.
  if (kind_ == Kind::Stick) in.stick = {0, 0};
  return true;
}

void SteeringControl::beginFrame(InputState& in, const Layout& layout) {
  const Kind now = kindFor(layout);
  // Must come before `kind_` changes, since up() looks at the old kind to decide whether to centre
  // the stick.
  if (now != kind_ && pointer_) up(*pointer_, in);  // the control went away under the pointer
  kind_ = now;
  // Written every frame, held or not, so a pointer on a pedal does not count as holding the wheel.
  if (kind_ == Kind::Wheel) in.pointerHeld = pointer_.has_value();
  if (kind_ == Kind::Stick && pointer_) in.stick = knob_;
}

// Clears only the control's own state and writes no input; the next down() or beginFrame() works
// out the kind again from the layout.
void SteeringControl::reset() {
  pointer_.reset();
  knob_ = {0, 0};
  kind_ = Kind::None;
}

}  // namespace curbside::render
