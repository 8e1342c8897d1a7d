// The game's icons, drawn as vector shapes with ImGui's draw lists so that they stay sharp
// at every size: coin, lock, star, fuel pump, gear, pause, play, back, home, restart, tick, and
// the four control schemes. Each fits the square centred in its rectangle.
#pragma once

#include <optional>
#include <string_view>

#include "engine/ui/render_model.h"
#include "render/pixel_rect.h"

struct ImDrawList;

namespace curbside::render {

enum class Icon {
  Coin,
  Lock,
  Star,
  Fuel,
  Gear,
  Pause,
  Play,
  Back,
  Home,
  Restart,
  Tick,
  SchemeButtons,
  SchemeTilt,
  SchemeWheel,
  SchemeStick,
};

/// The icon a widget's picture or look names ("coin", "control_wheel"...); none for others.
std::optional<Icon> iconNamed(std::string_view name);

/// Draws `icon` in `color` in the square centred in `r`. A star or coin keeps its own
/// colours unless tinted: `color` then only sets their opacity.
void drawIcon(ImDrawList& draw, Icon icon, const PixelRect& r, Color color);

}  // namespace curbside::render
