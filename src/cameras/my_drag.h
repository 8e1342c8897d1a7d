// A screen element laid over the showroom view: tells the drag spinners, through the
// class-wide `isdrag`, that a swipe that began on it is under way.
#pragma once

#include "engine/component.h"

namespace curbside {

class My_Drag : public Component {
  CURBSIDE_COMPONENT(My_Drag)
 public:
  // Class-wide, kept for this run.
  static Ref<My_Drag>& instance();
  static bool& isdrag();

  void awake() override;
  void onDrag(const PointerEvent& e) override;
  void onEndDrag(const PointerEvent& e) override;
  void OnDrag() { isdrag() = true; }
  void OnEndDrag() { isdrag() = false; }
  void reflect(Reflector& r) override;
};

}  // namespace curbside
