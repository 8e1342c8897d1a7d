/*
 * Draws a finished layout into an ImGui draw list, entry by entry, so later entries cover earlier
 * ones. paint() chooses the drawing by the widget's real type: texts are drawn on the spot, the
 * other kinds by a method of their own, and a shine goes over its element last. Strokes, corners
 * and font sizes are multiplied by the entry's scale, which carries both the window's size and any
 * pulse. Widgets and layout are only read, and text falls back to ImGui's current font when the
 * painter has none.
 */
#include "render/widget_painter.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "gameplay/hud/price_tag.h"
#include "render/icons.h"
#include "render/theme.h"

namespace curbside::render {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kMinTextShrink = 0.4f;  // text shrinks to fit its rectangle down to this share

// `alphaScale` multiplies the colour's own opacity, so the faint track drawn behind a gauge fades
// along with the gauge.
ImU32 rgba(Color c, float alphaScale = 1) {
  return ImGui::ColorConvertFloat4ToU32({c.r, c.g, c.b, std::clamp(c.a * alphaScale, 0.0f, 1.0f)});
}
Color lighter(Color c, float by) {
  return {std::min(1.0f, c.r + by), std::min(1.0f, c.g + by), std::min(1.0f, c.b + by), c.a};
}
ImVec2 lo(const PixelRect& r) { return {r.x, r.y}; }
ImVec2 hi(const PixelRect& r) { return {r.x + r.w, r.y + r.h}; }
// Opacity is left out, so a white picture that is half faded still counts as untinted.
bool untinted(Color c) { return c.r > 0.99f && c.g > 0.99f && c.b > 0.99f; }

// Points into the text that was wrapped, which has to outlive the line.
struct Line {
  const char* begin;
  const char* end;
};

// Breaks `text` at newlines and, within a paragraph, wherever ImGui's word wrap ends a line at
// this size. An empty text gives no lines; a blank paragraph gives one empty line.
std::vector<Line> wrapLines(ImFont* font, float size, std::string_view text, float width) {
  std::vector<Line> lines;
  const char* s = text.data();
  const char* end = s + text.size();
  while (s < end) {
    const char* paragraphEnd = std::find(s, end, '\n');
    do {
      // Taking at least one character keeps the loop moving when nothing fits the width. The cap
      // on the next statement then keeps a blank paragraph from swallowing its newline.
      const char* lineEnd = std::max(
          s + 1, font->CalcWordWrapPositionA(size / font->FontSize, s, paragraphEnd, width));
      lineEnd = std::min(lineEnd, paragraphEnd);
      // Spaces at the break are left out of the line, since they would count in its width and push
      // the centred text aside.
      const char* trimmed = lineEnd;
      while (trimmed > s && trimmed[-1] == ' ') --trimmed;
      lines.push_back({s, trimmed});
      s = lineEnd;
      while (s < paragraphEnd && *s == ' ') ++s;
    } while (s < paragraphEnd);
    if (paragraphEnd == end) break;
    s = paragraphEnd + 1;
    // The outer loop ends as soon as `s` reaches the end, so the last empty line is added here:
    // "a\n" gives two lines.
    if (s == end) lines.push_back({end, end});  // a closing newline
  }
  return lines;
}

// A face lit from above: `top` at the top edge, `low` at the foot.
void gradientBox(ImDrawList& d, const PixelRect& r, Color top, Color low, float round) {
  // Three bands that never overlap, so a see-through face shows no seams.
  round = std::min(round, r.h / 2);
  // `round` is capped at half the height by now, so the middle band cannot turn inside out: a box
  // 20 high with a radius of 14 gets 10, and its middle is empty.
  const float bottom = r.y + r.h;
  d.AddRectFilled(lo(r), {r.x + r.w, r.y + round}, rgba(top), round, ImDrawFlags_RoundCornersTop);
  // The corner colours go clockwise from the top left, so the pairs make a purely vertical
  // gradient.
  d.AddRectFilledMultiColor({r.x, r.y + round}, {r.x + r.w, bottom - round}, rgba(top), rgba(top),
                            rgba(low), rgba(low));
  d.AddRectFilled({r.x, bottom - round}, hi(r), rgba(low), round, ImDrawFlags_RoundCornersBottom);
}

// The square of side `side` at the left of `r`, vertically centred, `pad` in from its edge.
PixelRect leftSquare(const PixelRect& r, float side, float pad) {
  return {r.x + pad, r.y + (r.h - side) / 2, side, side};
}

}  // namespace

// Fits the text in two steps: first the size drops until the widest word fits the width, then it
// goes down by 12% at a time until the wrapped lines fit the height. Both steps stop around
// kMinTextShrink of the size asked for, and text that is still too big then spills over its
// rectangle evenly.
void WidgetPainter::centredText(ImDrawList& d, const PixelRect& r, std::string_view text,
                                float size, Color color, bool shadow) const {
  if (text.empty() || size <= 0) return;
  ImFont* font = font_ ? font_ : ImGui::GetFont();
  const float width = std::max(r.w, size);  // a rectangle narrower than a letter still shows it
  // Words are never split: a word wider than the rectangle shrinks the text first.
  float widest = 0;
  for (size_t i = 0; i < text.size();) {
    // A last word has no separator after it; capping the npos result at the text's length ends it
    // there.
    const size_t j = std::min(text.find_first_of(" \n", i), text.size());
    widest =
        std::max(widest, font->CalcTextSizeA(size, FLT_MAX, 0, text.data() + i, text.data() + j).x);
    i = j + 1;
  }
  // At size 30 in a width of 100, a word 150 wide gives 20; a very long word stops at 12.
  float fitted = widest > width ? std::max(size * kMinTextShrink, size * width / widest) : size;
  std::vector<Line> lines;
  for (;;) {
    lines = wrapLines(font, fitted, text, width);
    // Each line takes `fitted` pixels of height. The 5% of slack lets two lines of 20 stand in a
    // rectangle 39 high without shrinking.
    if (lines.size() * fitted <= r.h * 1.05f || fitted <= size * kMinTextShrink) break;
    fitted *= 0.88f;
  }
  float y = r.y + (r.h - lines.size() * fitted) / 2;
  // The shadow's offset follows the letters: 2 pixels at size 36, and never under 1.
  const float drop = std::max(1.0f, fitted / 18);
  for (const Line& line : lines) {
    const float w = font->CalcTextSizeA(fitted, FLT_MAX, 0, line.begin, line.end).x;
    const ImVec2 at{r.x + (r.w - w) / 2, y};
    if (shadow)
      d.AddText(font, fitted, {at.x + drop, at.y + drop}, rgba({0, 0, 0, color.a * 0.6f}),
                line.begin, line.end);
    d.AddText(font, fitted, at, rgba(color), line.begin, line.end);
    y += fitted;
  }
}

void WidgetPainter::paint(ImDrawList& d, const Layout& layout, const Button* hovered) const {
  for (const LayoutEntry& e : layout.entries) {
    Widget* w = e.widget.get();
    if (!w) continue;
    const PixelRect& r = e.rect;
    if (auto* panel = dynamic_cast<Panel*>(w)) {
      paintPanel(d, e, *panel, layout);
    } else if (auto* image = dynamic_cast<Image*>(w)) {
      paintImage(d, e, *image);
    } else if (auto* slider = dynamic_cast<Slider*>(w)) {
      paintSlider(d, e, *slider);
    } else if (auto* button = dynamic_cast<Button*>(w)) {
      paintButton(d, e, *button, button == hovered);
    } else if (auto* text = dynamic_cast<Text*>(w)) {
      const Color own = e.tint.value_or(text->color);
      // A tint replaces the hue but not the opacity, which stays the text's own times the flash's
      // share.
      const Color c{own.r, own.g, own.b, text->color.a * e.alpha};
      const std::string& shown = e.shownText ? *e.shownText : text->text;
      PixelRect r = e.rect;
      if (!text->look.caption.empty()) {
        // With a caption the rectangle is split: the caption is centred in the left half, and the
        // text, with any icon, in the right.
        r = {e.rect.x + e.rect.w / 2, e.rect.y, e.rect.w / 2, e.rect.h};
        centredText(d, {e.rect.x, r.y, r.w, r.h}, text->look.caption,
                    text->fontSize * e.scale * 0.9f, c);
      }
      const auto icon = iconNamed(text->look.icon);
      if (icon && text->look.iconOnly) {
        drawIcon(d, *icon, r, c);
      } else if (icon) {
        // The icon and the text centred together, the icon just left of the text.
        const float size = text->fontSize * e.scale;
        // In a 200×40 rectangle at size 20 the icon is 24 wide and the gap 6. A text 50 wide makes
        // a group of 80, which starts 60 in from the left, with the text at 90.
        const float side = std::min(r.h, size * 1.2f), gap = size * 0.3f;
        ImFont* font = font_ ? font_ : ImGui::GetFont();
        // The width is capped at what the icon and the gap leave; a longer text is then shrunk or
        // wrapped by centredText().
        const float wide = std::min(
            font->CalcTextSizeA(size, FLT_MAX, 0, shown.data(), shown.data() + shown.size()).x,
            r.w - side - gap);
        const float left = r.x + (r.w - side - gap - wide) / 2;
        // The icon is drawn in white instead of the text's colour and shares only its opacity, so
        // it flashes with the text but takes no tint.
        drawIcon(d, *icon, leftSquare({left, r.y, side, r.h}, side, 0), {1, 1, 1, c.a});
        centredText(d, {left + side + gap, r.y, wide, r.h}, shown, size, c);
      } else {
        centredText(d, r, shown, text->fontSize * e.scale, c);
      }
    }
    // The entries of one object all carry the same shine, so only the one for its first widget
    // draws the band; otherwise the bands would pile up.
    if (e.shine >= 0 && e.widget.get() == e.object->get<Widget>()) {
      // A bright band sweeping from left to right, clipped to the element.
      const float band = r.w * 0.25f;
      // The band's middle starts and ends a full band width outside the element: on one 200 wide
      // it runs from −50 to 250, so it slides in and out without popping.
      const float x = r.x - band + (r.w + 2 * band) * e.shine;
      d.PushClipRect(lo(r), hi(r), true);
      const ImU32 clear = rgba({1, 1, 1, 0}), bright = rgba({1, 1, 1, 0.55f});
      // Two halves meet at x, the left one rising to full brightness and the right one falling
      // from it.
      d.AddRectFilledMultiColor({x - band / 2, r.y}, {x, r.y + r.h}, clear, bright, bright, clear);
      d.AddRectFilledMultiColor({x, r.y}, {x + band / 2, r.y + r.h}, bright, clear, clear, bright);
      d.PopClipRect();
    }
  }
}

void WidgetPainter::paintPanel(ImDrawList& d, const LayoutEntry& e, const Panel& panel,
                               const Layout& layout) const {
  if (panel.look.dimsBehind)
    d.AddRectFilled({0, 0}, {layout.screen.x, layout.screen.y}, rgba({0, 0, 0, 0.45f}));
  // Comes after the dimming, so a panel with no visible colour of its own can still darken what
  // lies behind it.
  if (panel.color.a <= 0.004f) return;
  if (e.wholeScreen) {
    d.AddRectFilled({0, 0}, {layout.screen.x, layout.screen.y}, rgba(panel.color));
    return;
  }
  const PixelRect& r = e.rect;
  // Half the height caps the radius, which turns a low badge into a pill.
  const float round = std::min(14 * e.scale, r.h / 2);
  d.AddRectFilled(lo(r), hi(r), rgba(panel.color), round);
  // A framed panel (a dialog, not a HUD badge) gets its border.
  if (panel.color.a > 0.8f && r.h > 100 * e.scale)
    d.AddRect(lo(r), hi(r), rgba(theme::kPanelEdge), round, 0, 2 * e.scale);
}

void WidgetPainter::paintImage(ImDrawList& d, const LayoutEntry& e, const Image& image) const {
  const PixelRect& r = e.rect;
  const Color c = image.color;
  const float fill = std::clamp(image.fillAmount, 0.0f, 1.0f);
  const ImVec2 centre{r.x + r.w / 2, r.y + r.h / 2};
  const float radius = std::min(r.w, r.h) / 2;
  // Gauges are settled first and return, so an image with a fill method ignores its picture name.
  switch (image.fillMethod) {
    case FillMethod::Horizontal:
      // The whole length is drawn faintly first, so the empty part of the gauge stays visible.
      d.AddRectFilled(lo(r), hi(r), rgba(c, 0.25f), r.h / 2);
      if (fill > 0) d.AddRectFilled(lo(r), {r.x + r.w * fill, r.y + r.h}, rgba(c), r.h / 2);
      return;
    case FillMethod::Radial: {
      const float thick = radius * 0.22f;
      d.AddCircle(centre, radius - thick / 2, rgba(c, 0.25f), 48, thick);
      if (fill > 0) {
        // Angle −π/2 is the top and y points down, so the arc runs clockwise: a fill of 0.25 ends
        // at the right. Short arcs keep at least 8 segments to stay round.
        d.PathArcTo(centre, radius - thick / 2, -kPi / 2, -kPi / 2 + fill * 2 * kPi,
                    std::max(8, static_cast<int>(48 * fill)));
        d.PathStroke(rgba(c), 0, thick);
      }
      return;
    }
    case FillMethod::None:
      break;
  }
  // The first match wins. A name that is neither an icon nor one of the special shapes is looked
  // up among the rendered pictures, and failing that becomes a plain card or a box in the image's
  // colour.
  const std::string& pic = image.picture;
  if (pic == "lock") {
    // The game tints a lock as the veil it once was; ours is a light padlock on the card.
    drawIcon(d, Icon::Lock, r, theme::kLock);
  } else if (auto icon = iconNamed(pic)) {
    drawIcon(d, *icon, r, c);
  } else if (pic == "ring") {
    d.AddCircle(centre, radius * 0.9f, rgba(c), 48, radius * 0.16f);
  } else if (pic == "level_frame") {
    // A grid cell: the theme's card, dark while its level is locked.
    const Button* cell = e.object->parent() ? e.object->parent()->get<Button>() : nullptr;
    // The parent's button tells whether the level is locked; a frame without such a button counts
    // as open.
    const bool open = !cell || cell->interactable;
    const float round = 10 * e.scale;
    if (open)
      gradientBox(d, r, lighter(c, 0.12f), c, round);
    else
      d.AddRectFilled(lo(r), hi(r), rgba(theme::kCardLocked), round);
    d.AddRect(lo(r), hi(r), rgba(open ? theme::kRim : Color{1, 1, 1, 0.15f}), round, 0,
              1.5f * e.scale);
  } else if (pic == "glow" || pic == "button_glow") {
    for (int i = 3; i >= 1; --i) {
      // Drawn from the outside in, 12, 8 and 4 reference pixels out, with opacity shares of about
      // 0.12, 0.18 and 0.35, so the glow is strongest at the edge.
      const float grow = i * 4 * e.scale;
      d.AddRect({r.x - grow, r.y - grow}, {r.x + r.w + grow, r.y + r.h + grow}, rgba(c, 0.35f / i),
                12 * e.scale + grow, 0, 3 * e.scale);
    }
  } else if (pic == "coin_tag") {
    // A price plate with the coin at its left.
    d.AddRectFilled(lo(r), hi(r), rgba(theme::kShade), r.h / 2);
    drawIcon(d, Icon::Coin, leftSquare(r, r.h * 0.7f, r.h * 0.15f), {1, 1, 1, c.a});
  } else if (const uint32_t texture = pictures_ && c.a > 0.01f ? pictures_(pic) : 0) {
    // A rendered picture on its card, across the card's top, as wide as the card.
    d.AddRectFilled(lo(r), hi(r), rgba(theme::kCard, c.a), 10 * e.scale);
    // The picture's height is 0.66 of the card's width: a 200×200 card shows it 132 high and
    // leaves the rest free below.
    const float h = std::min(r.h, r.w * 0.66f);
    // The texture's v runs from 1 down to 0 because OpenGL keeps the bottom row first; the other
    // way round the picture would stand on its head.
    d.AddImage(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(texture)), lo(r),
               {r.x + r.w, r.y + h}, {0, 1}, {1, 0}, rgba({1, 1, 1, c.a}));
    d.AddRect(lo(r), hi(r), rgba(theme::kRim, c.a), 10 * e.scale, 0, 2 * e.scale);
  } else if (untinted(c)) {
    // A picture we have no drawing for (a car's): a plain card; its own texts caption it.
    if (c.a > 0.01f) {
      d.AddRectFilled(lo(r), hi(r), rgba(theme::kCard, c.a), 10 * e.scale);
      d.AddRect(lo(r), hi(r), rgba(theme::kRim, c.a), 10 * e.scale, 0, 2 * e.scale);
    }
  } else {
    d.AddRectFilled(lo(r), hi(r), rgba(c), 10 * e.scale);
  }
}

void WidgetPainter::paintButton(ImDrawList& d, const LayoutEntry& e, const Button& b,
                                bool hovered) const {
  const PixelRect& r = e.rect;
  const float round = std::min(12 * e.scale, r.h / 2);
  // A button 50 high at scale 1 gets a label of 21; from about 72 high on it stays at 30.
  const float size = std::min(r.h * 0.42f, 30 * e.scale);
  Color ink{1, 1, 1, b.interactable ? 1.0f : 0.55f};
  const Image* picture = e.object->get<Image>();
  if (picture && !picture->enabled()) picture = nullptr;
  // A button with its own picture is an option of a choice (a control scheme): the one
  // chosen, drawn in full, gets the accent rim.
  const bool chosen = picture && picture->color.a > 0.9f;
  // A price the balance cannot pay looks out of reach; a tap still says so.
  const PriceTag* tag = e.object->get<PriceTag>();
  const bool outOfReach = tag && tag->enabled() && !tag->affordable;
  Color face = theme::kButton, low = theme::kButtonLow;
  // Tested before held and hovered, so a button that is off or too dear stays grey under the
  // pointer.
  if (!b.interactable || outOfReach) {
    face = low = theme::kButtonOff;
  } else if (b.held()) {
    face = low = theme::kButtonLow;
  } else if (hovered) {
    face = lighter(face, 0.1f);
    low = lighter(low, 0.1f);
  }
  if (outOfReach) ink = {1, 0.62f, 0.55f, 0.9f};
  gradientBox(d, r, face, low, round);
  d.AddRect(lo(r), hi(r),
            rgba(chosen ? theme::kChosen : Color{1, 1, 1, b.interactable ? 0.45f : 0.2f}), round, 0,
            (chosen ? 4 : 2) * e.scale);

  std::optional<Icon> icon = iconNamed(b.look.icon);
  // An enabled picture overrides the look's icon even when its name matches none, and the button
  // then shows only its label.
  if (picture) icon = iconNamed(picture->picture);
  if (!icon) {
    centredText(d, {r.x + 4 * e.scale, r.y, r.w - 8 * e.scale, r.h}, b.label, size, ink);
    return;
  }
  // An option that is not chosen may have a very faint picture; the floor of 0.35 keeps its icon
  // readable.
  const Color iconInk{1, 1, 1, picture ? std::max(0.35f, picture->color.a) : ink.a};
  if (picture) {
    // The option's picture above its label.
    const float side = r.h * 0.5f;
    drawIcon(d, *icon, {r.x + (r.w - side) / 2, r.y + r.h * 0.08f, side, side}, iconInk);
    centredText(d, {r.x, r.y + r.h * 0.6f, r.w, r.h * 0.36f}, b.label, r.h * 0.24f, ink);
  } else if (r.w < r.h * 1.4f) {
    // A button narrower than 1.4 times its height has no room beside the icon, so the label is not
    // drawn.
    drawIcon(d, *icon, {r.x + r.w * 0.22f, r.y + r.h * 0.22f, r.w * 0.56f, r.h * 0.56f}, iconInk);
  } else {
    const float side = r.h * 0.5f;
    const PixelRect at = leftSquare(r, side, r.h * 0.25f);
    drawIcon(d, *icon, at, iconInk);
    // On a 200×40 button the icon covers 10 to 30 and the label is centred between 30 and 190,
    // which leaves 10 free at the right.
    centredText(d, {at.right(), r.y, r.right() - at.right() - side * 0.5f, r.h}, b.label, size,
                ink);
  }
}

void WidgetPainter::paintSlider(ImDrawList& d, const LayoutEntry& e, const Slider& s) const {
  const PixelRect& r = e.rect;
  const float range = s.maxValue - s.minValue;
  // A slider whose limits are equal reads as empty instead of dividing by zero; a value outside
  // the limits stops at the nearer end.
  const float t = range != 0 ? std::clamp((s.value() - s.minValue) / range, 0.0f, 1.0f) : 0;
  // A rectangle 40 high at scale 1 gets a track of 30, while one 20 high is filled completely.
  const float h = std::min(r.h, 14 * e.scale + r.h * 0.4f);
  const PixelRect track{r.x, r.y + (r.h - h) / 2, r.w, h};
  d.AddRectFilled(lo(track), hi(track), rgba({0.05f, 0.06f, 0.08f, 0.7f}), h / 2);
  // A slider that cannot be dragged acts as a gauge and turns to the warning colour at a quarter
  // or less; one that can be dragged keeps the good colour at any value.
  if (t > 0)
    d.AddRectFilled(lo(track), {track.x + track.w * t, track.y + track.h},
                    rgba(s.interactable || t > 0.25f ? theme::kGood : theme::kWarn), h / 2);
  // Only a slider the player can move gets a knob, centred on the end of the filled part.
  if (s.interactable)
    d.AddCircleFilled({track.x + track.w * t, track.y + h / 2}, std::max(h * 0.8f, r.h * 0.45f),
                      rgba({0.95f, 0.96f, 1, 1}), 24);
}

}  // namespace curbside::render
