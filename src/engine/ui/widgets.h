// The widget model: what the game leaves in its texts, images, sliders and buttons.
// The window draws it; the runner reads and presses it. Each widget has a screen rectangle.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/component.h"

namespace curbside {

/// A screen rectangle: `anchor` is a point of the parent rectangle (0..1 on each axis,
/// 0,0 top-left), `offset` moves the rectangle's centre from it in pixels, `size` in pixels.
/// A size of 0 on an axis stretches over the parent on that axis.
struct ScreenRect {
  Vec2 anchor{0.5f, 0.5f};
  Vec2 offset{0, 0};
  Vec2 size{0, 0};
};

class Text;

/// How the window shows a widget beyond its rectangle. Only the window reads it: the game's
/// state, its trace and the runner never depend on it.
struct WidgetLook {
  /// Its rectangle on a screen taller than wide; none: `rect` there too.
  std::optional<ScreenRect> portrait;
  /// A picture of ours drawn at the left of a button's label or a text (a coin beside the
  /// balance), or in place of the text with `iconOnly` (a fuel pump for "FUEL").
  std::string icon;
  bool iconOnly = false;
  /// Springs in when it appears (a checkpoint's message).
  bool popsIn = false;
  /// Pops each time this text changes (the coin icon beside the balance).
  Ref<Text> popsWith;
  /// Flashes while this object is shown (the fuel icon while the low-fuel warning is up).
  Ref<GameObject> flashesWith;
  /// A text whose figure counts up from 0 when it appears (the complete panel's tally).
  bool countsUp = false;
  /// A label drawn in the left half of a figure's text, the figure in the right half.
  std::string caption;
  /// A left or right steering button: a scheme other than the buttons draws its own control
  /// in the pair's place.
  bool steers = false;
  /// A panel that dims the screen drawn before it (the level behind a pause panel).
  bool dimsBehind = false;
  /// A panel that ends the driving: while it is up, the driving controls are not shown.
  bool endsDriving = false;
  /// The driving controls' group.
  bool drivingControls = false;
};

/// Base of every widget: a screen rectangle and a draw order within its parent.
class Widget : public Component {
 public:
  ScreenRect rect;
  WidgetLook look;
};

/// A full-screen or framed panel that groups widgets; drawn as a backdrop when `visible`.
class Panel : public Widget {
  CURBSIDE_COMPONENT(Panel)
 public:
  Color color{0, 0, 0, 0.6f};
};

class Text : public Widget {
  CURBSIDE_COMPONENT(Text)
 public:
  std::string text;
  Color color{1, 1, 1, 1};
  float fontSize = 24;
  void reflect(Reflector& r) override { r.field("text", text); }
};

enum class FillMethod { None, Horizontal, Radial };

class Image : public Widget {
  CURBSIDE_COMPONENT(Image)
 public:
  Color color{1, 1, 1, 1};
  /// 0..1 share drawn when `fillMethod` is not None (rings and bars).
  float fillAmount = 1;
  FillMethod fillMethod = FillMethod::None;
  /// Name of the picture shown (a car's characteristics, a control scheme...).
  std::string picture;
  void reflect(Reflector& r) override {
    r.field("fillAmount", fillAmount);
    r.field("picture", picture);
  }
};

class Slider : public Widget {
  CURBSIDE_COMPONENT(Slider)
 public:
  float minValue = 0, maxValue = 1;
  std::vector<std::function<void(float)>> onValueChanged;

  float value() const { return value_; }
  /// Sets the value from code, clamped to the range; handlers are not called.
  void setValue(float v);
  /// A player moving the slider: sets the value, then calls every handler.
  void slide(float v);
  bool interactable = true;
  void reflect(Reflector& r) override {
    r.field("value", value_);
    r.field("interactable", interactable);
  }

 private:
  float value_ = 0;
};

class Button : public Widget {
  CURBSIDE_COMPONENT(Button)
 public:
  bool interactable = true;
  std::string label;
  std::vector<std::function<void()>> onClick;
  /// Down and up handlers, for held buttons (brake, fire, pedals).
  std::vector<std::function<void()>> onDown, onUp;
  /// A player's tap: nothing unless active, enabled and interactable.
  bool click();
  bool press();
  bool release();
  bool held() const { return held_; }
  void reflect(Reflector& r) override { r.field("interactable", interactable); }

 private:
  bool held_ = false;
};

/// A drag on a screen element, told to each of its active and enabled components (the
/// window's pointer and the runner's `drag` both come through here).
void sendDrag(GameObject& element, const PointerEvent& e, bool end);

/// The button-effect package: a shine sweep over a button while enabled (the component's
/// enabled flag is the effect's switch).
class ShineEffect : public Component {
  CURBSIDE_COMPONENT(ShineEffect)
};

/// The tween package: a looping pulse animation on a widget or object.
class TweenAnimation : public Component {
  CURBSIDE_COMPONENT(TweenAnimation)
 public:
  float period = 1.0f;  ///< seconds per pulse
  float scale = 1.1f;   ///< peak scale of the pulse
  bool playing() const { return playing_; }
  void play() { playing_ = true; }
  void pause() { playing_ = false; }
  /// Seconds into the current pulse (unscaled time), for drawing.
  float phase() const { return phase_; }
  void update() override;

 private:
  bool playing_ = true;
  float phase_ = 0;
};

}  // namespace curbside
