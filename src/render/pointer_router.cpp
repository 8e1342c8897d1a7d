/*
 * Turns raw pointer events into calls on buttons, sliders and drag handlers. A hit test at the
 * press decides what the pointer holds, and that answer is kept per pointer until its release, so
 * later moves go to the same slider and drag target wherever the pointer wanders. The release
 * tests the layout again, only to tell a click from a press that slid off its button.
 */
#include "render/pointer_router.h"

#include <algorithm>
#include <vector>

#include "engine/ui/audio.h"
#include "engine/ui/widgets.h"

namespace curbside::render {

namespace {

constexpr float kSeeThrough = 0.05f;  // alpha at or below which a backdrop lets pointers pass

// Buttons and sliders catch even when disabled, so a disabled one still shields what lies under
// it. An empty text lets the pointer through.
bool catchesPointer(const Widget& w) {
  if (dynamic_cast<const Button*>(&w) || dynamic_cast<const Slider*>(&w)) return true;
  if (auto* t = dynamic_cast<const Text*>(&w)) return !t->text.empty();
  if (auto* i = dynamic_cast<const Image*>(&w)) return i->color.a > kSeeThrough;
  if (auto* p = dynamic_cast<const Panel*>(&w)) return p->color.a > kSeeThrough;
  return false;
}

// Components that only draw or sound: an object holding nothing else has no drag handler.
bool presentsOnly(const Component& c) {
  return dynamic_cast<const Widget*>(&c) || dynamic_cast<const ShineEffect*>(&c) ||
         dynamic_cast<const TweenAnimation*>(&c) || dynamic_cast<const AudioSource*>(&c);
}

// Starts at the object itself and climbs, stopping at the nearest one with a component that does
// more than present; null when none has.
GameObject* dragHandlerFrom(GameObject* o) {
  for (; o; o = o->parent())
    for (const auto& c : o->components())
      if (!presentsOnly(*c)) return o;
  return nullptr;
}

// On a track at x 100, 200 wide, a pointer at 150 is a quarter along: a range of 0 to 10 gives
// 2.5. Beyond the ends it stays at the limits, and a track without width gives minValue.
float sliderValueAt(const Slider& s, const PixelRect& r, float x) {
  const float t = r.w > 0 ? std::clamp((x - r.x) / r.w, 0.0f, 1.0f) : 0;
  return s.minValue + t * (s.maxValue - s.minValue);
}

}  // namespace

Hit hitTest(const Layout& layout, Vec2 point) {
  Hit hit;
  GameObject* caughtBy = nullptr;
  GameObject* seeThrough = nullptr;
  // Backwards, so that of overlapping widgets the later entry wins.
  for (auto it = layout.entries.rbegin(); it != layout.entries.rend(); ++it) {
    Widget* w = it->widget.get();
    if (!w || !it->rect.contains(point)) continue;
    if (catchesPointer(*w)) {
      caughtBy = it->object.get();
      break;
    }
    // Only the topmost see-through object is remembered, and only to find a drag handler if
    // nothing catches the pointer.
    if (!seeThrough) seeThrough = it->object.get();
  }
  if (caughtBy) {
    hit.caught = true;
    // A disabled control does not end the climb, so an enabled one further up can still answer. On
    // an object with both, the button wins.
    for (GameObject* o = caughtBy; o && !hit.button && !hit.slider; o = o->parent()) {
      if (auto* b = o->get<Button>(); b && b->enabled()) hit.button = b;
      if (auto* s = o->get<Slider>(); !hit.button && s && s->enabled()) hit.slider = s;
    }
    if (Slider* s = hit.slider.get()) {
      // Kept with the hit because move() gets no layout to look the track up in.
      for (const auto& e : layout.entries)
        if (e.widget.get() == s) hit.sliderRect = e.rect;
    }
  }
  hit.dragTarget = dragHandlerFrom(caughtBy ? caughtBy : seeThrough);
  return hit;
}

void PointerRouter::down(int pointer, Vec2 point, const Layout& layout) {
  up(pointer, point, layout);  // a lost release: end the old press first
  Press& p = presses_[pointer];
  p.hit = hitTest(layout, point);
  if (Button* b = p.hit.button.get()) b->press();
  if (Slider* s = p.hit.slider.get()) s->slide(sliderValueAt(*s, p.hit.sliderRect, point.x));
}

void PointerRouter::move(int pointer, Vec2 point, Vec2 delta) {
  auto it = presses_.find(pointer);
  if (it == presses_.end()) return;
  Press& p = it->second;
  if (Slider* s = p.hit.slider.get()) {
    const float v = sliderValueAt(*s, p.hit.sliderRect, point.x);
    if (v != s->value()) s->slide(v);
  }
  if (GameObject* o = p.hit.dragTarget.get(); o && (delta.x != 0 || delta.y != 0)) {
    p.dragged = true;
    sendDrag(*o, {point, delta}, false);
  }
}

void PointerRouter::up(int pointer, Vec2 point, const Layout& layout) {
  auto it = presses_.find(pointer);
  if (it == presses_.end()) return;
  const Press p = it->second;
  // Erased before the callbacks below, which work on the copy, so the pointer already counts as
  // released while they run.
  presses_.erase(it);
  if (Button* b = p.hit.button.get()) {
    b->release();
    // A click is a press and a release on the same button.
    if (hitTest(layout, point).button == p.hit.button) b->click();
  }
  if (GameObject* o = p.hit.dragTarget.get(); o && p.dragged) sendDrag(*o, {point, {0, 0}}, true);
}

void PointerRouter::cancelAll() {
  for (auto& [id, p] : presses_)
    if (Button* b = p.hit.button.get()) b->release();
  presses_.clear();
}

bool PointerRouter::caught(int pointer) const {
  auto it = presses_.find(pointer);
  return it != presses_.end() && it->second.hit.caught;
}

}  // namespace curbside::render
