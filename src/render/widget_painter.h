// Paints the laid-out widgets with Dear ImGui's draw lists in the game's one theme
// (theme.h): panels as backdrops, texts wrapped and centred in their rectangles, images in
// their colour (bars and rings by fill amount, pictures as our icons, icons.h), sliders,
// buttons (held, hovered or not interactable, with their icon), a sweeping band for shine
// effects. Tween pulses, flashes and tallies are already in the layout.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "render/widget_layout.h"

struct ImDrawList;
struct ImFont;

namespace curbside::render {

class WidgetPainter {
 public:
  /// `font` null: ImGui's default font.
  explicit WidgetPainter(ImFont* font) : font_(font) {}
  /// Where rendered pictures come from: a picture's GL texture by name, 0 for none (then the
  /// picture is drawn as before).
  using PictureSource = std::function<uint32_t(const std::string& name)>;
  void setPictureSource(PictureSource source) { pictures_ = std::move(source); }
  /// Paints every entry; `hovered` is the button under the mouse, drawn lighter.
  void paint(ImDrawList& draw, const Layout& layout, const Button* hovered) const;
  /// Text centred in a rectangle, wrapped to its width and shrunk to fit its height.
  void centredText(ImDrawList& draw, const PixelRect& r, std::string_view text, float size,
                   Color color, bool shadow = true) const;

 private:
  void paintPanel(ImDrawList& draw, const LayoutEntry& e, const Panel& panel,
                  const Layout& layout) const;
  void paintImage(ImDrawList& draw, const LayoutEntry& e, const Image& image) const;
  void paintButton(ImDrawList& draw, const LayoutEntry& e, const Button& b, bool hovered) const;
  void paintSlider(ImDrawList& draw, const LayoutEntry& e, const Slider& s) const;
  ImFont* font_;
  PictureSource pictures_;
};

}  // namespace curbside::render
