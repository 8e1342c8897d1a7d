/*
 * Adds the timed looks to a finished layout by changing its entries' rectangles, scales, opacity,
 * tint and shown text. Each apply() marks the remembered objects stale, renews those it finds in
 * the layout and forgets the rest, so an object that leaves and comes back starts its effects
 * again. It needs a fresh layout each time, since scaling an entry twice would add up.
 */
#include "render/widget_motion.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>

#include "render/theme.h"

namespace curbside::render {

namespace {

constexpr float kPopIn = 0.45f;       // seconds to spring in
constexpr float kBump = 0.35f;        // seconds of a bump
constexpr float kTally = 1.0f;        // seconds a figure takes to count up
constexpr float kFlashPeriod = 0.6f;  // seconds per flash

void scaleAbout(LayoutEntry& e, float k) {
  const Vec2 c = e.rect.centre();
  e.rect = {c.x - e.rect.w * k / 2, c.y - e.rect.h * k / 2, e.rect.w * k, e.rect.h * k};
  e.scale *= k;
}

}  // namespace

float popInScale(float t) {
  if (t >= kPopIn) return 1;
  if (t <= 0) return 0.3f;
  // Ease out with a spring: past 1 near the end, then back onto it.
  constexpr float kSpring = 2.2f;
  const float x = t / kPopIn - 1;
  // The cubic runs from 0 at x = −1 to 1 at x = 0, peaking at about 1.15 on the way, so the scale
  // tops out near 1.11 about 0.24 s in.
  return 0.3f + 0.7f * (1 + (kSpring + 1) * x * x * x + kSpring * x * x);
}

float bumpScale(float t) {
  if (t < 0 || t >= kBump) return 1;
  // Half a sine wave: 1.4 at the middle of the bump, 0.175 s in, and back to 1 at its end.
  return 1 + 0.4f * std::sin(t / kBump * std::numbers::pi_v<float>);
}

std::string countedUp(const std::string& text, float share) {
  const size_t first = text.find_first_of("0123456789");
  if (first == std::string::npos || share >= 1) return text;
  size_t last = first;
  while (last < text.size() && std::isdigit(static_cast<unsigned char>(text[last]))) ++last;
  // Only a whole number: a time ("1:05.3") stays as it is.
  if (last < text.size() && (text[last] == ':' || text[last] == '.')) return text;
  const double value = std::stod(text.substr(first, last - first));
  // Rounds down, so 25 at a share of 0.5 shows 12 and the full figure waits for the end.
  const auto shown = static_cast<long long>(std::floor(value * std::max(0.0f, share)));
  return text.substr(0, first) + std::to_string(shown) + text.substr(last);
}

void WidgetMotion::reset() { seen_.clear(); }

void WidgetMotion::apply(Layout& layout, double now) {
  for (auto& [object, seen] : seen_) seen.fresh = false;
  for (LayoutEntry& e : layout.entries) {
    const GameObject* o = e.object.get();
    const Widget* w = e.widget.get();
    if (!o || !w) continue;
    // Keyed by object, so the widgets of one object share a clock and move together. The pointer
    // is only compared here, not followed.
    auto [it, added] = seen_.try_emplace(o);
    Seen& s = it->second;
    if (added) s.since = now;
    s.fresh = true;
    const WidgetLook& look = o->get<Widget>()->look;  // the object's look is its first widget's
    const float age = static_cast<float>(now - s.since);
    if (look.popsIn) scaleAbout(e, std::max(0.05f, popInScale(age)));
    if (const Text* watched = look.popsWith.get()) {
      // On first sight there is no earlier text to compare with, so appearing does not count as a
      // change.
      if (!added && watched->text != s.watched) s.changed = now;
      s.watched = watched->text;
      if (s.changed >= 0) scaleAbout(e, bumpScale(static_cast<float>(now - s.changed)));
    }
    if (const GameObject* warning = look.flashesWith.get();
        warning && warning->activeInHierarchy()) {
      // Starts at full opacity, falls to 0.3 after 0.3 s and is back at 0.6 s.
      const float wave = 0.5f + 0.5f * std::cos(2 * std::numbers::pi_v<float> * age / kFlashPeriod);
      e.alpha = 0.3f + 0.7f * wave;
      e.tint = theme::kWarn;
    }
    if (auto* text = dynamic_cast<const Text*>(w); text && look.countsUp && age < kTally) {
      const float x = age / kTally;
      // Halfway through the second the share is already 0.75, so 1000 shows as 750.
      e.shownText = countedUp(text->text, 1 - (1 - x) * (1 - x));  // eases into the value
    }
  }
  std::erase_if(seen_, [](const auto& kv) { return !kv.second.fresh; });
}

}  // namespace curbside::render
