// The window's event system for widgets: which screen element a pointer reaches, and the
// presses, releases, clicks, slides and drags it delivers. Several pointers (fingers) can
// hold several buttons at once. Pure: tests drive it with a layout and points.
//
// A press reaches the topmost widget under it that catches pointers (buttons, sliders,
// texts, and images and panels that are not see-through), then the nearest button or
// slider on that object or above it, as a tap on a button's label reaches the button.
// See-through panels only group widgets; a drag over one still reaches its handlers.
#pragma once

#include <map>

#include "render/widget_layout.h"

namespace curbside::render {

/// What a pointer at one point reaches.
struct Hit {
  bool caught = false;  ///< some widget caught the pointer (the game world did not get it)
  Ref<Button> button;
  Ref<Slider> slider;
  PixelRect sliderRect;
  Ref<GameObject> dragTarget;  ///< the object whose components get onDrag/onEndDrag
};

Hit hitTest(const Layout& layout, Vec2 point);

class PointerRouter {
 public:
  void down(int pointer, Vec2 point, const Layout& layout);
  void move(int pointer, Vec2 point, Vec2 delta);
  void up(int pointer, Vec2 point, const Layout& layout);
  /// Lets go of everything held, without clicks (the window lost focus).
  void cancelAll();
  /// Whether that pointer went down on a widget that caught it.
  bool caught(int pointer) const;

 private:
  struct Press {
    Hit hit;
    bool dragged = false;
  };
  std::map<int, Press> presses_;
};

}  // namespace curbside::render
