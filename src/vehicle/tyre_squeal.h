// The car's tyre squeal: plays the audio source on its own object while the car slides
// sideways, and tells the sound output how hard (which sets the squeal's loudness).
#pragma once

#include "engine/component.h"

namespace curbside {

class TyreSqueal : public Component {
  CURBSIDE_COMPONENT(TyreSqueal)
 public:
  /// Sideways speed (m/s) at which the squeal starts, and at which it is at its loudest.
  float startSlide = 2.5f;
  float fullSlide = 8;

  /// 0 while gripping, up to 1 in a full slide.
  float strength() const { return strength_; }
  void fixedUpdate() override;
  void reflect(Reflector& r) override {
    r.field("startSlide", startSlide);
    r.field("fullSlide", fullSlide);
  }

 private:
  float strength_ = 0;
  float quietFor_ = 0;  // seconds without a slide, so a wobble does not stop and restart it
};

}  // namespace curbside
