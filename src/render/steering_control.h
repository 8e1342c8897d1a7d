// The steering control of a scheme other than the buttons, drawn where the left and right
// buttons stand under the buttons scheme (the layout leaves them out, widget_layout.h):
//   wheel     a steering wheel that a pointer pressed on it turns by dragging sideways; it
//             springs back when let go, and turns as the car steers
//   stick     a thumb stick: the knob follows the pointer pressed on it, up drives on
//   tilt      a level showing the device's tilt (nothing to touch)
// One pointer at a time holds the wheel or the stick; the others keep pressing the pedals.
#pragma once

#include <optional>

#include "engine/engine.h"
#include "render/widget_layout.h"

struct ImDrawList;

namespace curbside::render {

/// The control's circle inside the place the layout left for it.
struct ControlCircle {
  Vec2 centre;
  float radius;
};
ControlCircle controlCircle(const PixelRect& place);

class SteeringControl {
 public:
  /// Draws the current scheme's control, if the layout has a place for one.
  void draw(const Engine& engine, ImDrawList& d, const Layout& layout) const;

  /// A pointer went down at `p`. True when the control took it: it steers from now on.
  bool down(int pointer, Vec2 p, const Layout& layout);
  /// That pointer moved by `delta`: the wheel's drag, or the stick's knob.
  void move(int pointer, Vec2 p, Vec2 delta, InputState& in);
  /// That pointer went up. True when it was the control's.
  bool up(int pointer, InputState& in);
  /// Before each frame, with the layout the frame's events reached: what the control holds,
  /// into the engine's input. The wheel scheme reads the held pointer and its drag, so while
  /// the wheel is up only the wheel's pointer counts as held.
  void beginFrame(InputState& in, const Layout& layout);
  /// Whether the wheel is up: other pointers' drags then do not turn it.
  bool wheelShown() const { return kind_ == Kind::Wheel; }
  /// Lets go (a new engine, focus lost).
  void reset();

 private:
  enum class Kind { None, Wheel, Stick };
  static Kind kindFor(const Layout& layout);
  Kind kind_ = Kind::None;  ///< what the last layout showed
  std::optional<int> pointer_;
  ControlCircle circle_{};
  Vec2 knob_{0, 0};  ///< the stick's offset, -1..1 each way (y up)
};

}  // namespace curbside::render
