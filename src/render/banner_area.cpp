/*
 * Turns a banner's network position into a pixel rectangle, and the rectangles into the part of
 * the screen left for the game. screenBanners() asks the simulated network for its loaded banners
 * and places each with bannerRect(); clearArea() then works on that list alone. No state is kept,
 * so the results are only as current as the last call.
 */
#include "render/banner_area.h"

#include "services/services.h"
#include "services/sim/display_network_sim.h"

namespace curbside::render {

namespace {

Vec2 anchorOf(AdPosition position) {
  switch (position) {
    case AdPosition::Top:
      return {0.5f, 0};
    case AdPosition::Bottom:
      return {0.5f, 1};
    case AdPosition::TopLeft:
      return {0, 0};
    case AdPosition::TopRight:
      return {1, 0};
    case AdPosition::BottomLeft:
      return {0, 1};
    case AdPosition::BottomRight:
      return {1, 1};
    case AdPosition::Center:
      break;
  }
  return {0.5f, 0.5f};
}

}  // namespace

PixelRect bannerRect(AdPosition position, Vec2 size, Vec2 screen) {
  const Vec2 anchor = anchorOf(position);
  // The anchor is a fraction of the space left over: a 320 wide banner centred on a 1280 wide
  // screen starts at 0.5 × 960 = 480.
  return {anchor.x * (screen.x - size.x), anchor.y * (screen.y - size.y), size.x, size.y};
}

std::vector<ScreenBanner> screenBanners(const Engine& engine, Vec2 screen, float scale) {
  std::vector<ScreenBanner> out;
  auto* sim =
      dynamic_cast<DisplayNetworkSim*>(services(const_cast<Engine&>(engine)).displayAds.get());
  // Any other ad service has no banner list to read, so the result is empty and the whole screen
  // stays clear.
  if (!sim) return out;
  for (const auto& b : sim->banners()) {
    if (!b.loaded) continue;
    const Vec2 size = Vec2(b.size.width, b.size.height) * scale;
    out.push_back({b.kind, b.position, bannerRect(b.position, size, screen), b.visible});
  }
  return out;
}

PixelRect clearArea(Vec2 screen, const std::vector<ScreenBanner>& banners) {
  float top = 0, bottom = screen.y;
  for (const ScreenBanner& b : banners) {
    // The kind decides, not the corner: an AdKind::Banner placed in a corner still takes a strip
    // of the full width.
    if (b.kind != AdKind::Banner || b.position == AdPosition::Center) continue;
    // Two banners on one edge share a strip as deep as the deeper one, since max and min do not
    // add them up.
    if (b.rect.y <= 0)
      top = std::max(top, b.rect.bottom());
    else
      bottom = std::min(bottom, b.rect.y);
  }
  return {0, top, screen.x, std::max(0.0f, bottom - top)};
}

}  // namespace curbside::render
