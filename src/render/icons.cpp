/*
 * Draws small interface icons from ImGui shapes, without textures. iconNamed turns a name into an
 * Icon, and drawIcon fits a centred square into the given rectangle, then either draws the shape
 * in place or calls its helper. Shapes are laid out on a grid from -1 to 1 with y pointing down;
 * Square::at converts it to pixels, and stroke widths are multiplied by the same half side, so an
 * icon keeps its proportions at different sizes.
 */
#include "render/icons.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace curbside::render {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

ImU32 rgba(Color c) {
  return ImGui::ColorConvertFloat4ToU32({c.r, c.g, c.b, std::clamp(c.a, 0.0f, 1.0f)});
}
Color withAlpha(Color c, float a) { return {c.r, c.g, c.b, a}; }
// Near-white is taken to mean that no tint was asked for, and coin and star then use their own
// gold. Alpha is left out of the test so a fading icon does not change colour.
bool untinted(Color c) { return c.r > 0.99f && c.g > 0.99f && c.b > 0.99f; }

// The icon's square: centre and half its side.
struct Square {
  ImVec2 c;
  float s;
  // With centre (100, 50) and half side 20, at(-0.5, 0.25) is (90, 55).
  ImVec2 at(float x, float y) const { return {c.x + x * s, c.y + y * s}; }  // -1..1 each way
};

void coin(ImDrawList& d, const Square& q, Color tint) {
  const float a = tint.a;
  const Color gold = untinted(tint) ? Color{1, 0.78f, 0.15f, a} : tint;
  d.AddCircleFilled(q.c, q.s, rgba({gold.r * 0.72f, gold.g * 0.62f, gold.b * 0.4f, a}), 32);
  // Smaller than the dark disc and moved up by 0.05, so the rim shows 0.03 at the top and 0.13 at
  // the bottom, which makes the coin look thick.
  d.AddCircleFilled(q.at(0, -0.05f), q.s * 0.92f, rgba(gold), 32);
  d.AddCircle(q.at(0, -0.05f), q.s * 0.62f, rgba({gold.r * 0.8f, gold.g * 0.6f, 0.05f, a}), 32,
              q.s * 0.13f);
  d.AddCircleFilled(q.at(-0.35f, -0.42f), q.s * 0.14f, rgba({1, 1, 0.85f, 0.8f * a}), 12);
}

void star(ImDrawList& d, const Square& q, Color tint) {
  const Color fill = untinted(tint) ? Color{1, 0.85f, 0.2f, tint.a} : tint;
  ImVec2 pts[10];
  // Points alternate between tip and notch every 36 degrees, beginning straight up. A five-pointed
  // star reaches 1 above its centre but only about 0.81 below, so the shift of 0.08 roughly
  // balances it in the square.
  for (int i = 0; i < 10; ++i) {
    const float r = i % 2 == 0 ? 1.0f : 0.45f;
    const float t = -kPi / 2 + i * kPi / 5;
    pts[i] = q.at(std::cos(t) * r, std::sin(t) * r + 0.08f);
  }
  // Five triangles from the centre keep the concave outline filled correctly.
  for (int i = 0; i < 10; ++i)
    d.AddTriangleFilled(q.at(0, 0.08f), pts[i], pts[(i + 1) % 10], rgba(fill));
  d.AddPolyline(pts, 10, rgba(withAlpha({0, 0, 0, 1}, 0.35f * fill.a)), ImDrawFlags_Closed,
                std::max(1.0f, q.s * 0.08f));
}

void lock(ImDrawList& d, const Square& q, ImU32 col) {
  d.AddRectFilled(q.at(-0.7f, -0.1f), q.at(0.7f, 0.9f), col, q.s * 0.15f);
  // From pi to 2 pi is the upper half of the circle, as y points down: the shackle, its ends
  // meeting the top of the body.
  d.PathArcTo(q.at(0, -0.1f), q.s * 0.45f, kPi, 2 * kPi, 16);
  d.PathStroke(col, 0, q.s * 0.2f);
  d.AddCircleFilled(q.at(0, 0.32f), q.s * 0.14f, IM_COL32(0, 0, 0, 150), 12);
}

void fuel(ImDrawList& d, const Square& q, ImU32 col) {
  // The lower limit keeps the hose visible on very small icons, where 0.14 of the half side falls
  // below a pixel or so.
  const float t = std::max(1.5f, q.s * 0.14f);
  d.AddRectFilled(q.at(-0.75f, -0.85f), q.at(0.25f, 0.9f), col, q.s * 0.12f);
  d.AddRectFilled(q.at(-0.58f, -0.68f), q.at(0.08f, -0.2f), IM_COL32(0, 0, 0, 120), q.s * 0.06f);
  // The hose and nozzle on the right.
  d.AddLine(q.at(0.25f, -0.45f), q.at(0.6f, -0.45f), col, t);
  d.AddLine(q.at(0.6f, -0.45f), q.at(0.6f, 0.55f), col, t);
  d.AddLine(q.at(0.6f, 0.55f), q.at(0.85f, 0.55f), col, t);
  d.AddLine(q.at(0.85f, 0.55f), q.at(0.85f, -0.6f), col, t);
}

void gear(ImDrawList& d, const Square& q, ImU32 col) {
  constexpr int kTeeth = 8;
  for (int i = 0; i < kTeeth; ++i) {
    const float t = i * 2 * kPi / kTeeth;
    const ImVec2 dir{std::cos(t), std::sin(t)}, side{-dir.y, dir.x};
    const float in = 0.55f, out = 0.98f, w = 0.2f;
    // The corners run around the tooth in order, as the convex fill needs; swapping two would make
    // the outline cross itself.
    const ImVec2 quad[4] = {q.at(dir.x * in - side.x * w, dir.y * in - side.y * w),
                            q.at(dir.x * out - side.x * w, dir.y * out - side.y * w),
                            q.at(dir.x * out + side.x * w, dir.y * out + side.y * w),
                            q.at(dir.x * in + side.x * w, dir.y * in + side.y * w)};
    d.AddConvexPolyFilled(quad, 4, col);
  }
  // A stroke 0.3 wide at radius 0.52 covers 0.37 to 0.67, so it hides the teeth's inner ends at
  // 0.55 and leaves the hub open.
  d.AddCircle(q.c, q.s * 0.52f, col, 32, q.s * 0.3f);
}

void arrowBack(ImDrawList& d, const Square& q, ImU32 col) {
  const float t = std::max(2.0f, q.s * 0.22f);
  // The shaft begins at -0.65, inside the head, so its blunt end does not show beside the tip at
  // -0.9.
  d.AddLine(q.at(-0.65f, 0), q.at(0.75f, 0), col, t);
  const ImVec2 head[3] = {q.at(-0.9f, 0), q.at(-0.25f, -0.62f), q.at(-0.25f, 0.62f)};
  d.AddTriangleFilled(head[0], head[1], head[2], col);
}

void restart(ImDrawList& d, const Square& q, ImU32 col) {
  const float t = std::max(2.0f, q.s * 0.2f);
  // Runs clockwise from -63 to 243 degrees, which leaves a 54-degree gap centred at the top.
  d.PathArcTo(q.c, q.s * 0.68f, -kPi * 0.35f, kPi * 1.35f, 24);
  d.PathStroke(col, 0, t);
  // The arrowhead sits where the arc starts, at the right of the gap, and points left into it. The
  // angle must match the start given to PathArcTo above.
  const float a = -kPi * 0.35f;
  const ImVec2 tip = q.at(std::cos(a) * 0.68f, std::sin(a) * 0.68f);
  d.AddTriangleFilled({tip.x - q.s * 0.4f, tip.y - q.s * 0.05f},
                      {tip.x + q.s * 0.25f, tip.y - q.s * 0.45f},
                      {tip.x + q.s * 0.22f, tip.y + q.s * 0.3f}, col);
}

void wheel(ImDrawList& d, const Square& q, ImU32 col, float turn) {
  d.AddCircle(q.c, q.s * 0.85f, col, 40, q.s * 0.2f);
  for (float a : {0.0f, kPi * 2 / 3, kPi * 4 / 3}) {
    // With `turn` at 0 the first spoke points straight down and the others up to either side; a
    // positive `turn`, in radians, rotates them clockwise.
    const float t = a + turn + kPi / 2;
    d.AddLine(q.c, q.at(std::cos(t) * 0.8f, std::sin(t) * 0.8f), col, q.s * 0.14f);
  }
  d.AddCircleFilled(q.c, q.s * 0.24f, col, 20);
}

}  // namespace

std::optional<Icon> iconNamed(std::string_view name) {
  // Several names may lead to one icon, as "scheme_stick" and "control_joystick" do. Matching is
  // exact and case-sensitive, and an unlisted name gives nullopt.
  static constexpr std::pair<std::string_view, Icon> kNames[] = {
      {"coin", Icon::Coin},
      {"lock", Icon::Lock},
      {"star", Icon::Star},
      {"fuel", Icon::Fuel},
      {"gear", Icon::Gear},
      {"pause", Icon::Pause},
      {"play", Icon::Play},
      {"back", Icon::Back},
      {"home", Icon::Home},
      {"restart", Icon::Restart},
      {"tick", Icon::Tick},
      {"scheme_buttons", Icon::SchemeButtons},
      {"control_buttons", Icon::SchemeButtons},
      {"scheme_tilt", Icon::SchemeTilt},
      {"control_tilt", Icon::SchemeTilt},
      {"scheme_wheel", Icon::SchemeWheel},
      {"control_wheel", Icon::SchemeWheel},
      {"scheme_stick", Icon::SchemeStick},
      {"control_joystick", Icon::SchemeStick},
  };
  for (auto [n, icon] : kNames)
    if (n == name) return icon;
  return std::nullopt;
}

void drawIcon(ImDrawList& d, Icon icon, const PixelRect& r, Color color) {
  // The shorter side decides the size: a 60 by 40 rectangle gives a half side of 20 around its
  // centre, so icons are not stretched.
  const Square q{{r.x + r.w / 2, r.y + r.h / 2}, std::min(r.w, r.h) / 2};
  // Nothing is drawn for a square of one pixel or less, which also covers empty and negative
  // rectangles.
  if (q.s <= 0.5f) return;
  const ImU32 col = rgba(color);
  switch (icon) {
    case Icon::Coin:
      return coin(d, q, color);
    case Icon::Star:
      return star(d, q, color);
    case Icon::Lock:
      return lock(d, q, col);
    case Icon::Fuel:
      return fuel(d, q, col);
    case Icon::Gear:
      return gear(d, q, col);
    case Icon::Pause:
      d.AddRectFilled(q.at(-0.6f, -0.7f), q.at(-0.15f, 0.7f), col, q.s * 0.1f);
      d.AddRectFilled(q.at(0.15f, -0.7f), q.at(0.6f, 0.7f), col, q.s * 0.1f);
      return;
    case Icon::Play:
      d.AddTriangleFilled(q.at(-0.5f, -0.75f), q.at(0.8f, 0), q.at(-0.5f, 0.75f), col);
      return;
    case Icon::Back:
      return arrowBack(d, q, col);
    case Icon::Home:
      // The roof's base lies 0.05 below the top of the walls, so the two shapes overlap and no
      // seam shows.
      d.AddTriangleFilled(q.at(-0.9f, -0.05f), q.at(0, -0.85f), q.at(0.9f, -0.05f), col);
      d.AddRectFilled(q.at(-0.6f, -0.1f), q.at(0.6f, 0.8f), col);
      d.AddRectFilled(q.at(-0.17f, 0.3f), q.at(0.17f, 0.8f), IM_COL32(0, 0, 0, 150));
      return;
    case Icon::Restart:
      return restart(d, q, col);
    case Icon::Tick: {
      const ImVec2 pts[3] = {q.at(-0.65f, 0.1f), q.at(-0.18f, 0.55f), q.at(0.7f, -0.5f)};
      d.AddPolyline(pts, 3, col, 0, std::max(2.0f, q.s * 0.28f));
      return;
    }
    case Icon::SchemeButtons:
      for (float x : {-0.5f, 0.5f}) {
        d.AddRectFilled(q.at(x - 0.42f, -0.42f), q.at(x + 0.42f, 0.42f), col, q.s * 0.12f);
        // Turns each arrow outwards: the left button's tip lies at -0.5 - 0.22 = -0.72, the right
        // one's at 0.72.
        const float dir = x < 0 ? -1.0f : 1.0f;
        d.AddTriangleFilled(q.at(x + dir * 0.22f, 0), q.at(x - dir * 0.15f, -0.22f),
                            q.at(x - dir * 0.15f, 0.22f), IM_COL32(0, 0, 0, 160));
      }
      return;
    case Icon::SchemeTilt: {
      // A phone turned a little, with arcs for the tilt.
      const float a = 0.35f, ca = std::cos(a), sa = std::sin(a);
      // Rotates in grid units before converting to pixels, about 20 degrees clockwise on screen,
      // so the phone turns around the icon's centre.
      auto turned = [&](float x, float y) { return q.at(x * ca - y * sa, x * sa + y * ca); };
      const ImVec2 phone[4] = {turned(-0.35f, -0.7f), turned(0.35f, -0.7f), turned(0.35f, 0.7f),
                               turned(-0.35f, 0.7f)};
      d.AddConvexPolyFilled(phone, 4, col);
      // This arc and the next mirror each other, at the upper left and the upper right.
      d.PathArcTo(q.c, q.s * 0.95f, -kPi * 0.95f, -kPi * 0.7f, 8);
      d.PathStroke(col, 0, q.s * 0.1f);
      d.PathArcTo(q.c, q.s * 0.95f, -kPi * 0.3f, -kPi * 0.05f, 8);
      d.PathStroke(col, 0, q.s * 0.1f);
      return;
    }
    case Icon::SchemeWheel:
      return wheel(d, q, col, 0);
    case Icon::SchemeStick:
      d.AddCircle(q.c, q.s * 0.85f, col, 32, q.s * 0.12f);
      d.AddCircleFilled(q.at(0.15f, -0.15f), q.s * 0.42f, col, 24);
      return;
  }
}

}  // namespace curbside::render
