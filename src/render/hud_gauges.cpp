/*
 * Draws the speedometer, distance bar and time pop into an ImGui draw list, reading the engine's
 * state afresh each frame. HudGauges::draw finds the player and the finish by tag, keeps the car's
 * start position, gets the places from hudGaugePlaces and passes them on to the drawing methods.
 * Two things carry over between frames: the start, which is valid for one finish object, and the
 * clock's extra time last seen, from which a new gain is recognised.
 */
#include "render/hud_gauges.h"

#include <fmt/format.h>
#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "gameplay/session/timer1.h"
#include "render/icons.h"
#include "render/theme.h"
#include "render/widget_painter.h"
#include "vehicle/vehicle.h"

namespace curbside::render {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// Screen y points down, so angles grow clockwise: the arc starts at 135 degrees, lower left, and
// sweeps 270 over the top to the lower right, leaving the gap at the bottom.
constexpr float kDialFrom = kPi * 0.75f, kDialSweep = kPi * 1.5f;  // the needle's arc
constexpr float kKmhPerMs = 3.6f;
constexpr double kPopSeconds = 1.6;

ImU32 rgba(Color c) { return ImGui::ColorConvertFloat4ToU32({c.r, c.g, c.b, c.a}); }

Vec2 ground(Vec3 p) { return {p.x, p.z}; }

}  // namespace

HudGaugePlaces hudGaugePlaces(const Layout& layout) {
  const float s = layout.scale;
  const PixelRect& a = layout.clear;
  if (layout.portrait) {
    // Along the top: the dial under the top-right buttons, the bar under the clock.
    return {{a.right() - 86 * s, a.y + 168 * s},
            62 * s,
            {a.x + a.w / 2 - 130 * s, a.y + 96 * s, 260 * s, 14 * s}};
  }
  // The dial between the steering and the pedals, the bar under the clock.
  return {{a.x + a.w / 2, a.bottom() - 80 * s},
          66 * s,
          {a.x + a.w / 2 - 180 * s, a.y + 84 * s, 360 * s, 14 * s}};
}

float distanceCovered(Vec3 start, Vec3 finish, Vec3 at) {
  const float whole = glm::length(ground(finish) - ground(start));
  // A start practically on the finish counts as fully covered, which also keeps the division below
  // away from zero.
  if (whole < 0.01f) return 1;
  // Measures the straight line left to the finish, not the road driven: 50 left of 200 gives 1 -
  // 50 / 200 = 0.75. Being further away than the start was clamps to 0.
  return std::clamp(1 - glm::length(ground(finish) - ground(at)) / whole, 0.0f, 1.0f);
}

void HudGauges::reset() {
  finish_.reset();
  start_.reset();
  bought_ = 0;
  // A negative time means no pop is showing.
  popAt_ = -1;
}

void HudGauges::draw(const Engine& engine, ImDrawList& d, const Layout& layout, double now) {
  GameObject* player = engine.findWithTag("Player");
  GameObject* finish = engine.findWithTag("LevelComplete");
  // Another finish object, or none where there was one, makes the remembered start out of date; it
  // is taken again from the player's present position.
  if (finish != finish_.get()) {
    finish_ = finish;
    start_.reset();
  }
  // Where the car stood when the level first showed it: the start of the way.
  if (player && !start_) start_ = player->position();
  // Comes after the start is recorded, so the start is right even if the HUD appears later.
  if (!engine.find("Canvas/HUD")) return;
  const HudGaugePlaces at = hudGaugePlaces(layout);
  if (const VehicleController* car = player ? player->get<VehicleController>() : nullptr) {
    // The dial's end is the car's top speed rounded up to a multiple of 40, at least 80: 30 m/s is
    // 108 km/h and gives 120.
    const float top = std::max(80.0f, std::ceil(car->tuning.topSpeed * kKmhPerMs / 40) * 40);
    drawDial(d, at, layout.scale, car->speed() * kKmhPerMs, top);
  }
  if (player && finish && start_)
    drawDistance(d, at, layout.scale,
                 distanceCovered(*start_, finish->position(), player->position()));
  drawTimePop(engine, d, layout, now);
}

void HudGauges::drawDial(ImDrawList& d, const HudGaugePlaces& at, float s, float kmh,
                         float top) const {
  const ImVec2 c{at.dialCentre.x, at.dialCentre.y};
  const float r = at.dialRadius;
  d.AddCircleFilled(c, r, rgba(theme::kShade), 48);
  d.PathArcTo(c, r * 0.86f, kDialFrom, kDialFrom + kDialSweep, 40);
  d.PathStroke(rgba({1, 1, 1, 0.25f}), 0, r * 0.1f);
  // A negative speed leaves the needle at the start of the arc, while the number below shows its
  // size without the sign.
  const float share = std::clamp(kmh / top, 0.0f, 1.0f);
  if (share > 0.005f) {
    d.PathArcTo(c, r * 0.86f, kDialFrom, kDialFrom + kDialSweep * share, 40);
    d.PathStroke(rgba(share > 0.85f ? theme::kWarn : theme::kChosen), 0, r * 0.1f);
  }
  // Nine ticks divide the arc into eight equal steps, 15 km/h each on a dial to 120; the even ones
  // reach further in.
  for (int i = 0; i <= 8; ++i) {
    const float t = kDialFrom + kDialSweep * i / 8.0f;
    const ImVec2 dir{std::cos(t), std::sin(t)};
    const float in = i % 2 == 0 ? 0.66f : 0.72f;
    d.AddLine({c.x + dir.x * r * in, c.y + dir.y * r * in},
              {c.x + dir.x * r * 0.78f, c.y + dir.y * r * 0.78f}, rgba({1, 1, 1, 0.7f}), 2 * s);
  }
  const float t = kDialFrom + kDialSweep * share;
  d.AddLine(c, {c.x + std::cos(t) * r * 0.7f, c.y + std::sin(t) * r * 0.7f}, rgba(theme::kWarn),
            3.5f * s);
  d.AddCircleFilled(c, r * 0.09f, rgba({1, 1, 1, 0.9f}), 16);
  const std::string number = fmt::format("{}", static_cast<int>(std::lround(std::abs(kmh))));
  painter_.centredText(d, {c.x - r * 0.6f, c.y + r * 0.22f, r * 1.2f, r * 0.4f}, number, r * 0.38f,
                       theme::kInk);
  painter_.centredText(d, {c.x - r * 0.5f, c.y + r * 0.6f, r, r * 0.26f}, "km/h", r * 0.22f,
                       {1, 1, 1, 0.7f}, false);
}

void HudGauges::drawDistance(ImDrawList& d, const HudGaugePlaces& at, float s, float share) const {
  const PixelRect& b = at.distanceBar;
  const float round = b.h / 2;
  d.AddRectFilled({b.x, b.y}, {b.right(), b.bottom()}, rgba(theme::kShade), round);
  if (share > 0)
    d.AddRectFilled({b.x, b.y}, {b.x + b.w * share, b.bottom()}, rgba(theme::kGood), round);
  d.AddRect({b.x, b.y}, {b.right(), b.bottom()}, rgba({1, 1, 1, 0.5f}), round, 0, 1.5f * s);
  // The finish flag at the end and the car's marker along the way.
  const float flag = b.h * 1.6f;
  const ImVec2 pole{b.right() + flag * 0.35f, b.y - flag * 0.35f};
  d.AddLine(pole, {pole.x, b.bottom() + flag * 0.1f}, rgba(theme::kInk), 2 * s);
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 2; ++j)
      if ((i + j) % 2 == 0)
        d.AddRectFilled({pole.x + i * flag * 0.2f, pole.y + j * flag * 0.2f},
                        {pole.x + (i + 1) * flag * 0.2f, pole.y + (j + 1) * flag * 0.2f},
                        rgba(theme::kInk));
  d.AddRect({pole.x, pole.y}, {pole.x + flag * 0.8f, pole.y + flag * 0.4f}, rgba(theme::kInk), 0, 0,
            1);
  // The marker's centre sits where the fill ends, so at 0 and 1 half of it hangs over the bar's
  // end.
  const ImVec2 car{b.x + b.w * share, b.y + b.h / 2};
  d.AddCircleFilled(car, b.h * 0.85f, rgba(theme::kChosen), 20);
  d.AddCircle(car, b.h * 0.85f, rgba({0, 0, 0, 0.5f}), 20, 1.5f * s);
}

void HudGauges::drawTimePop(const Engine& engine, ImDrawList& d, const Layout& layout, double now) {
  const Timer1* clock = engine.findObjectOfType<Timer1>();
  if (!clock) return;
  // `bought` is a running total, so the pop shows the difference: 5 rising to 15 shows 10. A gain
  // during a pop restarts it with the new amount alone.
  if (clock->bought > bought_ + 0.01f) {
    popSeconds_ = clock->bought - bought_;
    popAt_ = now;
  }
  // Stored when the total falls too, so a clock that starts again from 0 has its next gain
  // measured from there.
  bought_ = clock->bought;
  if (popAt_ < 0 || now - popAt_ > kPopSeconds) return;
  const LayoutEntry* badge = nullptr;
  if (const Widget* w = clock->gameObject().get<Widget>()) badge = entryOf(layout, *w);
  if (!badge) return;
  const float t = static_cast<float>((now - popAt_) / kPopSeconds);
  const float s = layout.scale;
  // The text swells from nothing to 1.2 times its size in the first 15% of the pop, then settles
  // to 1 by 35%.
  const float grow =
      t < 0.15f ? t / 0.15f * 1.2f : 1.2f - 0.2f * std::min(1.0f, (t - 0.15f) / 0.2f);
  const float size = 34 * s * grow;
  // Under the distance bar, rising towards the clock it adds to.
  const PixelRect bar = hudGaugePlaces(layout).distanceBar;
  // The box starts 8 units below the bar and climbs 12 during the pop, ending 4 units above the
  // bar's lower edge.
  const PixelRect r{badge->rect.centre().x - 90 * s, bar.bottom() + (8 - 12 * t) * s, 180 * s,
                    44 * s};
  // Opaque for the first 70% of the pop, then fades evenly to nothing.
  const float fade = t < 0.7f ? 1 : 1 - (t - 0.7f) / 0.3f;
  painter_.centredText(d, r, fmt::format("+{:g} s", popSeconds_), size,
                       {theme::kGood.r, theme::kGood.g, theme::kGood.b, fade});
}

}  // namespace curbside::render
