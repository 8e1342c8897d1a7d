// Widget layout: where every active widget sits on the window, in draw order, computed from
// the widget tree's screen rectangles. Pure: no SDL, GL or ImGui, so tests can check it.
//
// The widgets are laid out on a reference screen scaled uniformly to the window (the
// smaller of the two axis ratios), anchors and stretching following the window itself:
// 1280×720 on a landscape window, 720×1280 on a portrait one, where a widget's portrait
// rectangle replaces its own when it has one. They are placed in the area the banners
// leave (banner_area.h); a screen's backdrop still reaches under the banner's strip.
#pragma once

#include <optional>
#include <vector>

#include "engine/engine.h"
#include "engine/ui/widgets.h"
#include "render/banner_area.h"
#include "render/pixel_rect.h"

namespace curbside::render {

inline constexpr float kReferenceWidth = 1280, kReferenceHeight = 720;

/// A screen taller than wide takes the portrait layout.
inline bool isPortrait(Vec2 screen) { return screen.y > screen.x; }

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
  float scale = 1;            ///< pixels per reference pixel here, pulses included (font sizes)
  float shine = -1;           ///< a shine sweep's position across the rect, 0..1; below 0 none
  bool wholeScreen = false;   ///< stretched over the clear area: its backdrop fills the window
  float alpha = 1;            ///< drawn at this share of its own opacity (flashes)
  std::optional<Color> tint;  ///< drawn in this colour instead of its own (a warning)
  std::optional<std::string> shownText;  ///< drawn instead of the text's own (a tally)
};

struct Layout {
  std::vector<LayoutEntry> entries;
  float scale = 1;
  Vec2 screen{kReferenceWidth, kReferenceHeight};
  bool portrait = false;
  PixelRect clear{0, 0, kReferenceWidth, kReferenceHeight};  ///< what the banners leave
  std::vector<ScreenBanner> banners;
  /// Where a scheme other than the buttons draws its steering control: the place of the
  /// steering buttons it leaves out of the layout. None while the buttons steer.
  std::optional<PixelRect> steeringControl;
};

/// Lays out every enabled widget on objects active in the hierarchy. `realTime` drives the
/// shine sweeps.
Layout layoutWidgets(const Engine& engine, Vec2 screen, double realTime);

/// The entry of a widget, or null when it is not laid out.
const LayoutEntry* entryOf(const Layout& layout, const Widget& widget);

}  // namespace curbside::render
