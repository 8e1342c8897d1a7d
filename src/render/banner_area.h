// Where the display network's banners sit on the window, and the area they leave to the
// game: a banner along the top or bottom edge keeps that strip for itself while it is
// loaded (shown or hidden, so screens do not jump each time it is hidden), and the widgets
// are laid out below or above it. A corner rectangle keeps no strip: the panels that show it
// leave its corner free. Pure apart from reading the simulated network.
#pragma once

#include <vector>

#include "engine/engine.h"
#include "render/pixel_rect.h"
#include "services/ad_networks.h"

namespace curbside::render {

/// Where a banner of `size` pixels sits for a network position, inside the screen.
PixelRect bannerRect(AdPosition position, Vec2 size, Vec2 screen);

struct ScreenBanner {
  AdKind kind;
  AdPosition position;
  PixelRect rect;
  bool visible;  ///< drawn now; a loaded banner that is hidden still keeps its strip
};

/// The engine's loaded banners on a `screen` whose widgets are drawn at `scale`.
std::vector<ScreenBanner> screenBanners(const Engine& engine, Vec2 screen, float scale);

/// The screen less the strips of the banners along its top or bottom edge.
PixelRect clearArea(Vec2 screen, const std::vector<ScreenBanner>& banners);

}  // namespace curbside::render
