/*
 * Walks the active objects from the roots down and turns their enabled widgets into a flat list of
 * placed entries, parents first. The scale, the banners and the clear area are settled beforehand,
 * and so are the two answers about which driving controls give way, because the walk needs them
 * from its first widget on. Each visit places an object inside its parent's rectangle and hands
 * its own rectangle and scale down to the children.
 */
#include "render/widget_layout.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "vehicle/vehicle.h"

namespace curbside::render {

namespace {

constexpr double kShinePeriod = 2.0;  // seconds from one sweep to the next
constexpr double kShineSweep = 0.9;   // seconds the band takes to cross

// Orders only the widgets that share one object; the middle rank 2 takes whatever is not a panel,
// an image or a text.
int stackRank(const Widget& w) {
  if (dynamic_cast<const Panel*>(&w)) return 0;
  if (dynamic_cast<const Image*>(&w)) return 1;
  if (dynamic_cast<const Text*>(&w)) return 3;
  return 2;
}

bool stretched(const ScreenRect& r) { return r.size.x <= 0 && r.size.y <= 0; }

struct Walker {
  Layout& out;
  double realTime;
  bool schemeSteers;  // a scheme other than the buttons steers: the steering buttons give way
  bool drivingEnded;  // a panel that ends the driving is up: the driving controls give way

  void visit(const GameObject& o, const PixelRect& parent, float scale) {
    if (!o.activeSelf()) return;
    PixelRect here = parent;
    float childScale = scale;
    const Widget* first = o.get<Widget>();
    bool whole = false;
    if (first) {
      // Returning here leaves out the object's children as well as its own widgets.
      if (drivingEnded && first->look.drivingControls) return;
      if (schemeSteers && first->look.steers) {
        const PixelRect place = placeRect(parent, rectOf(*first), scale);
        out.steeringControl = out.steeringControl ? out.steeringControl->unite(place) : place;
        return;
      }
      const ScreenRect& r = rectOf(*first);
      here = placeRect(parent, r, scale);
      // Taken before a pulse changes `here`. The parent must be exactly the clear area, so a
      // stretched widget inside a smaller panel does not count as a whole screen.
      whole = stretched(r) && parent == out.clear;
      if (auto* tween = o.get<TweenAnimation>(); tween && tween->enabled() && tween->playing()) {
        const float k = pulseScale(tween->phase(), tween->period, tween->scale);
        const Vec2 c = here.centre();
        // Grows about the centre: at k = 1.2 a width of 100 becomes 120 and starts 10 further
        // left. The children inherit the pulsed rectangle and scale, so they pulse along.
        here = {c.x - here.w * k / 2, c.y - here.h * k / 2, here.w * k, here.h * k};
        childScale = scale * k;
      }
    }
    float shine = -1;
    if (auto* effect = o.get<ShineEffect>(); effect && effect->enabled()) {
      // At 4.45 s t is 0.45 and the band stands halfway, 0.5; from 0.9 to 2 s into each period
      // there is no band.
      const double t = std::fmod(realTime, kShinePeriod);
      if (t < kShineSweep) shine = static_cast<float>(t / kShineSweep);
    }
    // Every widget of an object shares the first one's rectangle, as one screen element:
    // backdrops and pictures below, then the controls, then text.
    const size_t mine = out.entries.size();
    for (const auto& c : o.components()) {
      auto* w = dynamic_cast<Widget*>(c.get());
      if (!w || !w->enabled()) continue;
      LayoutEntry e;
      e.widget = w;
      e.object = const_cast<GameObject*>(&o);
      e.rect = here;
      e.scale = childScale;
      e.shine = shine;
      e.wholeScreen = whole;
      out.entries.push_back(std::move(e));
    }
    // Only the entries added for this object are sorted, so its parents stay below it. The stable
    // sort keeps component order among equal ranks.
    std::stable_sort(out.entries.begin() + static_cast<long>(mine), out.entries.end(),
                     [](const LayoutEntry& a, const LayoutEntry& b) {
                       return stackRank(*a.widget.get()) < stackRank(*b.widget.get());
                     });
    // A stretched screen passes the clear area on, so its contents keep out of the banners.
    for (const auto& child : o.children()) visit(*child, here, childScale);
  }

  const ScreenRect& rectOf(const Widget& w) const {
    return out.portrait && w.look.portrait ? *w.look.portrait : w.rect;
  }
};

}  // namespace

float uiScale(Vec2 screen) {
  const Vec2 reference = isPortrait(screen) ? Vec2{kReferenceHeight, kReferenceWidth}
                                            : Vec2{kReferenceWidth, kReferenceHeight};
  // A 1920×1080 window gives 1.5. The floor keeps the scale above zero for a window without any
  // area.
  return std::max(0.01f, std::min(screen.x / reference.x, screen.y / reference.y));
}

PixelRect placeRect(const PixelRect& parent, const ScreenRect& r, float scale) {
  const float w = r.size.x > 0 ? r.size.x * scale : parent.w;
  const float h = r.size.y > 0 ? r.size.y * scale : parent.h;
  // The anchor and offset place the centre, not a corner: in a parent 1000 wide at x 0, anchor
  // 0.5, offset 20 and scale 2 put it at 540.
  const float cx = parent.x + r.anchor.x * parent.w + r.offset.x * scale;
  const float cy = parent.y + r.anchor.y * parent.h + r.offset.y * scale;
  return {cx - w / 2, cy - h / 2, w, h};
}

float pulseScale(float phase, float period, float peak) {
  if (period <= 0) return 1;
  // The wave is 0 at both ends of the period and 1 in its middle: with a period of 2 and a peak of
  // 1.2, phase 0.5 gives a scale of 1.1.
  const float wave = 0.5f - 0.5f * std::cos(2 * std::numbers::pi_v<float> * phase / period);
  return 1 + (peak - 1) * wave;
}

Layout layoutWidgets(const Engine& engine, Vec2 screen, double realTime) {
  Layout layout;
  layout.screen = screen;
  layout.portrait = isPortrait(screen);
  layout.scale = uiScale(screen);
  layout.banners = screenBanners(engine, screen, layout.scale);
  layout.clear = clearArea(screen, layout.banners);
  const VehicleController* car = engine.findObjectOfType<VehicleController>();
  const bool schemeSteers =
      car && car->enabled() && VehicleController::controlScheme() != ControlScheme::Buttons;
  bool drivingEnded = false;
  engine.forEachActive([&](GameObject& o) {
    const Widget* w = o.get<Widget>();
    // Each object overwrites the answer of the one before, so the search has to stop at the first
    // hit or a later object would clear it.
    drivingEnded = w && w->enabled() && w->look.endsDriving;
    return !drivingEnded;
  });
  Walker walker{layout, realTime, schemeSteers, drivingEnded};
  for (const auto& root : engine.roots()) walker.visit(*root, layout.clear, layout.scale);
  return layout;
}

const LayoutEntry* entryOf(const Layout& layout, const Widget& widget) {
  for (const auto& e : layout.entries)
    if (e.widget.get() == &widget) return &e;
  return nullptr;
}

}  // namespace curbside::render
