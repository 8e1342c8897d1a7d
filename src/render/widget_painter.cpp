#include "render/widget_painter.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace curbside::render {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kMinTextShrink = 0.4f;  // text shrinks to fit its rectangle down to this share

ImU32 rgba(Color c, float alphaScale = 1) {
  return ImGui::ColorConvertFloat4ToU32({c.r, c.g, c.b, std::clamp(c.a * alphaScale, 0.0f, 1.0f)});
}
Color lighter(Color c, float by) {
  return {std::min(1.0f, c.r + by), std::min(1.0f, c.g + by), std::min(1.0f, c.b + by), c.a};
}
ImVec2 lo(const PixelRect& r) { return {r.x, r.y}; }
ImVec2 hi(const PixelRect& r) { return {r.x + r.w, r.y + r.h}; }
bool untinted(Color c) { return c.r > 0.99f && c.g > 0.99f && c.b > 0.99f; }

struct Line {
  const char* begin;
  const char* end;
};

std::vector<Line> wrapLines(ImFont* font, float size, std::string_view text, float width) {
  std::vector<Line> lines;
  const char* s = text.data();
  const char* end = s + text.size();
  while (s < end) {
    const char* paragraphEnd = std::find(s, end, '\n');
    do {
      const char* lineEnd = std::max(
          s + 1, font->CalcWordWrapPositionA(size / font->FontSize, s, paragraphEnd, width));
      lineEnd = std::min(lineEnd, paragraphEnd);
      const char* trimmed = lineEnd;
      while (trimmed > s && trimmed[-1] == ' ') --trimmed;
      lines.push_back({s, trimmed});
      s = lineEnd;
      while (s < paragraphEnd && *s == ' ') ++s;
    } while (s < paragraphEnd);
    if (paragraphEnd == end) break;
    s = paragraphEnd + 1;
    if (s == end) lines.push_back({end, end});  // a closing newline
  }
  return lines;
}

void padlock(ImDrawList& d, const PixelRect& r, ImU32 col) {
  const float s = std::min(r.w, r.h) * 0.28f;
  const ImVec2 c{r.x + r.w / 2, r.y + r.h / 2 + s * 0.25f};
  d.AddRectFilled({c.x - s * 0.6f, c.y - s * 0.35f}, {c.x + s * 0.6f, c.y + s * 0.55f}, col,
                  s * 0.12f);
  d.PathArcTo({c.x, c.y - s * 0.35f}, s * 0.38f, kPi, 2 * kPi, 16);
  d.PathStroke(col, 0, s * 0.16f);
}

}  // namespace

void WidgetPainter::centredText(ImDrawList& d, const PixelRect& r, std::string_view text,
                                float size, Color color, bool shadow) const {
  if (text.empty() || size <= 0) return;
  ImFont* font = font_ ? font_ : ImGui::GetFont();
  const float width = std::max(r.w, size);  // a rectangle narrower than a letter still shows it
  // Words are never split: a word wider than the rectangle shrinks the text first.
  float widest = 0;
  for (size_t i = 0; i < text.size();) {
    const size_t j = std::min(text.find_first_of(" \n", i), text.size());
    widest =
        std::max(widest, font->CalcTextSizeA(size, FLT_MAX, 0, text.data() + i, text.data() + j).x);
    i = j + 1;
  }
  float fitted = widest > width ? std::max(size * kMinTextShrink, size * width / widest) : size;
  std::vector<Line> lines;
  for (;;) {
    lines = wrapLines(font, fitted, text, width);
    if (lines.size() * fitted <= r.h * 1.05f || fitted <= size * kMinTextShrink) break;
    fitted *= 0.88f;
  }
  float y = r.y + (r.h - lines.size() * fitted) / 2;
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
      const bool whole = r.w >= layout.screen.x - 1 && r.h >= layout.screen.y - 1;
      d.AddRectFilled(lo(r), hi(r), rgba(panel->color), whole ? 0 : 10 * e.scale);
    } else if (auto* image = dynamic_cast<Image*>(w)) {
      paintImage(d, e, *image);
    } else if (auto* slider = dynamic_cast<Slider*>(w)) {
      paintSlider(d, e, *slider);
    } else if (auto* button = dynamic_cast<Button*>(w)) {
      paintButton(d, e, *button, button == hovered);
    } else if (auto* text = dynamic_cast<Text*>(w)) {
      centredText(d, r, text->text, text->fontSize * e.scale, text->color);
    }
    if (e.shine >= 0 && e.widget.get() == e.object->get<Widget>()) {
      // A bright band sweeping from left to right, clipped to the element.
      const float band = r.w * 0.25f;
      const float x = r.x - band + (r.w + 2 * band) * e.shine;
      d.PushClipRect(lo(r), hi(r), true);
      const ImU32 clear = rgba({1, 1, 1, 0}), bright = rgba({1, 1, 1, 0.55f});
      d.AddRectFilledMultiColor({x - band / 2, r.y}, {x, r.y + r.h}, clear, bright, bright, clear);
      d.AddRectFilledMultiColor({x, r.y}, {x + band / 2, r.y + r.h}, bright, clear, clear, bright);
      d.PopClipRect();
    }
  }
}

void WidgetPainter::paintImage(ImDrawList& d, const LayoutEntry& e, const Image& image) const {
  const PixelRect& r = e.rect;
  const Color c = image.color;
  const float fill = std::clamp(image.fillAmount, 0.0f, 1.0f);
  const ImVec2 centre{r.x + r.w / 2, r.y + r.h / 2};
  const float radius = std::min(r.w, r.h) / 2;
  switch (image.fillMethod) {
    case FillMethod::Horizontal:
      d.AddRectFilled(lo(r), hi(r), rgba(c, 0.25f), r.h / 2);
      if (fill > 0) d.AddRectFilled(lo(r), {r.x + r.w * fill, r.y + r.h}, rgba(c), r.h / 2);
      return;
    case FillMethod::Radial: {
      const float thick = radius * 0.22f;
      d.AddCircle(centre, radius - thick / 2, rgba(c, 0.25f), 48, thick);
      if (fill > 0) {
        d.PathArcTo(centre, radius - thick / 2, -kPi / 2, -kPi / 2 + fill * 2 * kPi,
                    std::max(8, static_cast<int>(48 * fill)));
        d.PathStroke(rgba(c), 0, thick);
      }
      return;
    }
    case FillMethod::None:
      break;
  }
  const std::string& pic = image.picture;
  if (pic == "coin") {
    d.AddCircleFilled(centre, radius, rgba({1, 0.78f, 0.15f, c.a}), 32);
    d.AddCircle(centre, radius * 0.68f, rgba({0.75f, 0.5f, 0.05f, c.a}), 32, radius * 0.14f);
  } else if (pic == "lock") {
    d.AddRectFilled(lo(r), hi(r), rgba(c), 8 * e.scale);
    padlock(d, r, rgba({0.85f, 0.85f, 0.9f, 1}));
  } else if (pic == "tick") {
    const ImVec2 pts[3] = {{r.x + r.w * 0.18f, r.y + r.h * 0.55f},
                           {r.x + r.w * 0.42f, r.y + r.h * 0.78f},
                           {r.x + r.w * 0.84f, r.y + r.h * 0.25f}};
    d.AddPolyline(pts, 3, rgba(c), 0, std::max(2.0f, r.w * 0.14f));
  } else if (pic == "ring") {
    d.AddCircle(centre, radius * 0.9f, rgba(c), 48, radius * 0.16f);
  } else if (const uint32_t texture = pictures_ && c.a > 0.01f ? pictures_(pic) : 0) {
    // A rendered picture on its card, across the card's top, as wide as the card.
    d.AddRectFilled(lo(r), hi(r), rgba({0.13f, 0.17f, 0.26f, 0.88f * c.a}), 10 * e.scale);
    const float h = std::min(r.h, r.w * 0.66f);
    d.AddImage(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(texture)), lo(r),
               {r.x + r.w, r.y + h}, {0, 1}, {1, 0}, rgba({1, 1, 1, c.a}));
    d.AddRect(lo(r), hi(r), rgba({1, 1, 1, 0.35f * c.a}), 10 * e.scale, 0, 2 * e.scale);
  } else if (untinted(c) && c.a > 0.01f) {
    // An untinted picture we have no drawing for: a card captioned with its name.
    d.AddRectFilled(lo(r), hi(r), rgba({0.2f, 0.29f, 0.46f, 0.9f * c.a}), 10 * e.scale);
    d.AddRect(lo(r), hi(r), rgba({1, 1, 1, 0.6f * c.a}), 10 * e.scale, 0, 2 * e.scale);
    std::string caption = pic;
    std::replace(caption.begin(), caption.end(), '_', ' ');
    const float size = std::min(18 * e.scale, r.h * 0.4f);
    centredText(d, {r.x, r.y + r.h - size * 1.6f, r.w, size * 1.4f}, caption, size, {1, 1, 1, 0.5f},
                false);
  } else {
    d.AddRectFilled(lo(r), hi(r), rgba(c), 10 * e.scale);
  }
}

void WidgetPainter::paintButton(ImDrawList& d, const LayoutEntry& e, const Button& b,
                                bool hovered) const {
  const PixelRect& r = e.rect;
  const float round = std::min(12 * e.scale, r.h / 2);
  const float size = std::min(r.h * 0.42f, 30 * e.scale);
  const PixelRect inner{r.x + 4 * e.scale, r.y, r.w - 8 * e.scale, r.h};
  const Color ink{1, 1, 1, b.interactable ? 1.0f : 0.55f};
  if (const Image* picture = e.object->get<Image>(); picture && picture->enabled()) {
    // The button's own picture is its face: only the state shows over it.
    if (b.held() || hovered)
      d.AddRectFilled(lo(r), hi(r), rgba(b.held() ? Color{0, 0, 0, 0.25f} : Color{1, 1, 1, 0.12f}),
                      round);
    centredText(d, inner, b.label, size, ink);
    return;
  }
  Color face{0.16f, 0.44f, 0.84f, 0.92f};
  if (!b.interactable)
    face = {0.36f, 0.38f, 0.42f, 0.75f};
  else if (b.held())
    face = {0.1f, 0.3f, 0.62f, 0.95f};
  else if (hovered)
    face = lighter(face, 0.1f);
  d.AddRectFilled(lo(r), hi(r), rgba(face), round);
  d.AddRect(lo(r), hi(r), rgba({1, 1, 1, b.interactable ? 0.45f : 0.2f}), round, 0, 2 * e.scale);
  centredText(d, inner, b.label, size, ink);
}

void WidgetPainter::paintSlider(ImDrawList& d, const LayoutEntry& e, const Slider& s) const {
  const PixelRect& r = e.rect;
  const float range = s.maxValue - s.minValue;
  const float t = range != 0 ? std::clamp((s.value() - s.minValue) / range, 0.0f, 1.0f) : 0;
  const float h = std::min(r.h, 14 * e.scale + r.h * 0.4f);
  const PixelRect track{r.x, r.y + (r.h - h) / 2, r.w, h};
  d.AddRectFilled(lo(track), hi(track), rgba({0.05f, 0.06f, 0.08f, 0.7f}), h / 2);
  if (t > 0)
    d.AddRectFilled(lo(track), {track.x + track.w * t, track.y + track.h},
                    rgba({0.32f, 0.82f, 0.42f, 1}), h / 2);
  if (s.interactable)
    d.AddCircleFilled({track.x + track.w * t, track.y + h / 2}, std::max(h * 0.8f, r.h * 0.45f),
                      rgba({0.95f, 0.96f, 1, 1}), 24);
}

}  // namespace curbside::render
