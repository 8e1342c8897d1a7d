#include "scenes/loading_percent.h"

#include <cmath>

#include "engine/ui/widgets.h"
#include "menus/loading_animation.h"

namespace curbside {

void PercentFollowsBar::update() {
  LoadingAnimation* anim = filler.get();
  const Image* fill = bar.get();
  if (!anim || !fill) return;
  // The bar moves in thousandths; counting them whole keeps float sums from lagging a step.
  const long hundredths = std::lround(fill->fillAmount * 1000.0f) / 10;
  while (stepsGiven_ < hundredths && stepsGiven_ < 100) {
    ++stepsGiven_;
    anim->ShowText();
  }
}

void PercentFollowsBar::reflect(Reflector& r) {
  r.field("filler", filler);
  r.field("bar", bar);
}

}  // namespace curbside
