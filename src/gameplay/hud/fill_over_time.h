// FillOverTime: a panel's ring animation. Fills an image from 0 to 1 over `seconds` of real
// time, so it runs on while the game stands still (time scale 0) behind the panel.
#pragma once

#include "engine/component.h"
#include "engine/ui/widgets.h"

namespace curbside {

class FillOverTime : public Component {
  CURBSIDE_COMPONENT(FillOverTime)
 public:
  Ref<Image> image;
  float seconds = 5;  ///< from empty to full

  void update() override;
  void reflect(Reflector& r) override {
    r.field("image", image);
    r.field("seconds", seconds);
  }
};

}  // namespace curbside
