/*
 * run() stores the value and its formatter and writes the figure for 0; update() then adds frame
 * time and rewrites the text until `elapsed` reaches `seconds`. Before the first run() there is no
 * formatter and update() does nothing.
 */
#include "gameplay/hud/count_up.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/ui/refs.h"

namespace curbside {

void CountUp::run(float value, std::function<std::string(float)> format) {
  target = value;
  elapsed = 0;
  format_ = std::move(format);
  setText(text, format_(0));
}

void CountUp::update() {
  if (!format_ || elapsed >= seconds) return;
  // Real time: the panel may open while the game stands still.
  elapsed += engine().time().unscaledDeltaTime;
  const float share = seconds > 0 ? std::min(elapsed / seconds, 1.0f) : 1.0f;
  setText(text, format_(share >= 1 ? target : target * share));
}

void CountUp::reflect(Reflector& r) {
  r.field("text", text);
  r.field("seconds", seconds);
  r.field("target", target);
  r.field("elapsed", elapsed);
}

}  // namespace curbside
