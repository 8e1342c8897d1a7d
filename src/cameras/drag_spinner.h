// Drag spinners: turn a subject about the vertical axis with a horizontal swipe that began
// on the My_Drag element, pausing the orbit camera meanwhile; after release the spin fades,
// and a second finger stops it at once. Two scene names for the same behaviour.
#pragma once

#include "engine/component.h"

namespace curbside {

class DragSpinner : public Component {
 public:
  Ref<GameObject> target;
  float rotationSpeed = 0;  ///< degrees per frame for each unit of spin
  float lerpSpeed = 0;      ///< how fast the spin fades without a swipe, per second
  float speed = 0;          ///< current spin, "Mouse X" units per frame
  float holdTimer = 0;      ///< frames the primary button has been held
  float xAxis = 0;
  int lastTouch = 0;

  void update() override;
  void reflect(Reflector& r) override;
};

class My_Cam_Hori_Movement : public DragSpinner {
  CURBSIDE_COMPONENT(My_Cam_Hori_Movement)
};

class cameradrag : public DragSpinner {
  CURBSIDE_COMPONENT(cameradrag)
};

}  // namespace curbside
