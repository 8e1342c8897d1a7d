#include "engine/ui/widgets.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/ui/audio.h"

namespace curbside {

void Slider::setValue(float v) { value_ = std::clamp(v, minValue, maxValue); }

void Slider::slide(float v) {
  if (!isActiveAndEnabled() || !interactable) return;
  setValue(v);
  auto handlers = onValueChanged;  // a handler may rewire the slider
  for (auto& h : handlers) h(value_);
}

namespace {
bool callAll(const std::vector<std::function<void()>>& handlers) {
  auto copy = handlers;  // a handler may load a scene or rewire the button
  for (auto& h : copy) h();
  return true;
}
}  // namespace

bool Button::click() {
  if (!isActiveAndEnabled() || !interactable) return false;
  playSound(engine(), "Button Click");  // before the handlers: one may load another scene
  return callAll(onClick);
}

bool Button::press() {
  if (!isActiveAndEnabled() || !interactable) return false;
  held_ = true;
  return callAll(onDown);
}

bool Button::release() {
  if (!held_) return false;
  held_ = false;
  return callAll(onUp);
}

void sendDrag(GameObject& element, const PointerEvent& e, bool end) {
  std::vector<Ref<Component>> targets;
  for (const auto& c : element.components()) targets.emplace_back(c.get());
  for (auto& ref : targets) {
    Component* c = ref.get();  // an earlier handler may have removed it
    if (!c || !c->isActiveAndEnabled()) continue;
    if (end)
      c->onEndDrag(e);
    else
      c->onDrag(e);
  }
}

void TweenAnimation::update() {
  if (!playing_ || period <= 0) return;
  phase_ = std::fmod(phase_ + engine().time().unscaledDeltaTime, period);
}

}  // namespace curbside
