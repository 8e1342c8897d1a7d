#include "render/widget_layout.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace curbside::render {

namespace {

constexpr double kShinePeriod = 2.0;  // seconds from one sweep to the next
constexpr double kShineSweep = 0.9;   // seconds the band takes to cross

int stackRank(const Widget& w) {
  if (dynamic_cast<const Panel*>(&w)) return 0;
  if (dynamic_cast<const Image*>(&w)) return 1;
  if (dynamic_cast<const Text*>(&w)) return 3;
  return 2;
}

struct Walker {
  Layout& out;
  double realTime;

  void visit(const GameObject& o, const PixelRect& parent, float scale) {
    if (!o.activeSelf()) return;
    PixelRect here = parent;
    float childScale = scale;
    const Widget* first = o.get<Widget>();
    if (first) {
      here = placeRect(parent, first->rect, scale);
      if (auto* tween = o.get<TweenAnimation>(); tween && tween->enabled() && tween->playing()) {
        const float k = pulseScale(tween->phase(), tween->period, tween->scale);
        const Vec2 c = here.centre();
        here = {c.x - here.w * k / 2, c.y - here.h * k / 2, here.w * k, here.h * k};
        childScale = scale * k;
      }
    }
    float shine = -1;
    if (auto* effect = o.get<ShineEffect>(); effect && effect->enabled()) {
      const double t = std::fmod(realTime, kShinePeriod);
      if (t < kShineSweep) shine = static_cast<float>(t / kShineSweep);
    }
    // Every widget of an object shares the first one's rectangle, as one screen element:
    // backdrops and pictures below, then the controls, then text.
    const size_t mine = out.entries.size();
    for (const auto& c : o.components()) {
      auto* w = dynamic_cast<Widget*>(c.get());
      if (!w || !w->enabled()) continue;
      out.entries.push_back(
          {Ref<Widget>(w), Ref<GameObject>(const_cast<GameObject*>(&o)), here, childScale, shine});
    }
    // An object has a widget or two: sorting them in place keeps a frame from allocating.
    for (size_t i = mine + 1; i < out.entries.size(); ++i)
      for (size_t j = i; j > mine && stackRank(*out.entries[j].widget.get()) <
                                         stackRank(*out.entries[j - 1].widget.get());
           --j)
        std::swap(out.entries[j], out.entries[j - 1]);
    for (const auto& child : o.children()) visit(*child, here, childScale);
  }
};

}  // namespace

float uiScale(Vec2 screen) {
  return std::max(0.01f, std::min(screen.x / kReferenceWidth, screen.y / kReferenceHeight));
}

PixelRect placeRect(const PixelRect& parent, const ScreenRect& r, float scale) {
  const float w = r.size.x > 0 ? r.size.x * scale : parent.w;
  const float h = r.size.y > 0 ? r.size.y * scale : parent.h;
  const float cx = parent.x + r.anchor.x * parent.w + r.offset.x * scale;
  const float cy = parent.y + r.anchor.y * parent.h + r.offset.y * scale;
  return {cx - w / 2, cy - h / 2, w, h};
}

float pulseScale(float phase, float period, float peak) {
  if (period <= 0) return 1;
  const float wave = 0.5f - 0.5f * std::cos(2 * std::numbers::pi_v<float> * phase / period);
  return 1 + (peak - 1) * wave;
}

Layout layoutWidgets(const Engine& engine, Vec2 screen, double realTime) {
  Layout layout;
  layoutWidgets(engine, screen, realTime, layout);
  return layout;
}

void layoutWidgets(const Engine& engine, Vec2 screen, double realTime, Layout& into) {
  into.entries.clear();
  into.screen = screen;
  into.scale = uiScale(screen);
  const PixelRect whole{0, 0, screen.x, screen.y};
  Walker walker{into, realTime};
  for (const auto& root : engine.roots()) walker.visit(*root, whole, into.scale);
}

}  // namespace curbside::render
