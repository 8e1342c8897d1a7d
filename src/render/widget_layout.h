// Widget layout: where every active widget sits on the window, in draw order, computed from
// the widget tree's screen rectangles. Pure: no SDL, GL or ImGui, so tests can check it.
//
// The widgets are laid out on a 1280×720 reference screen scaled uniformly to the window
// (the smaller of the two axis ratios), anchors and stretching following the window itself.
#pragma once

#include <vector>

#include "engine/engine.h"
#include "engine/ui/widgets.h"

namespace curbside::render {

inline constexpr float kReferenceWidth = 1280, kReferenceHeight = 720;

/// A rectangle in window pixels, 0,0 top-left.
struct PixelRect {
  float x = 0, y = 0, w = 0, h = 0;
  bool contains(Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
  Vec2 centre() const { return {x + w / 2, y + h / 2}; }
  bool operator==(const PixelRect&) const = default;
};

/// Pixels per reference pixel for a window of `screen` pixels.
float uiScale(Vec2 screen);

/// Places `r` inside `parent`, reference pixels times `scale`.
PixelRect placeRect(const PixelRect& parent, const ScreenRect& r, float scale);

/// The pulse of a playing tween at `phase` seconds into a `period`: 1 at rest, `peak` at the
/// top of the pulse.
float pulseScale(float phase, float period, float peak);

/// One widget to draw: parents come before their children, so later entries lie on top.
struct LayoutEntry {
  Ref<Widget> widget;
  Ref<GameObject> object;
  PixelRect rect;
  float scale = 1;   ///< pixels per reference pixel here, pulses included (font sizes)
  float shine = -1;  ///< a shine sweep's position across the rect, 0..1; below 0 none
};

struct Layout {
  std::vector<LayoutEntry> entries;
  float scale = 1;
  Vec2 screen{kReferenceWidth, kReferenceHeight};
};

/// Lays out every enabled widget on objects active in the hierarchy. `realTime` drives the
/// shine sweeps.
Layout layoutWidgets(const Engine& engine, Vec2 screen, double realTime);
/// The same into `into`, whose room is reused: a steady frame allocates nothing.
void layoutWidgets(const Engine& engine, Vec2 screen, double realTime, Layout& into);

}  // namespace curbside::render
