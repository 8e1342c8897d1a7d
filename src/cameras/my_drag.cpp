/*
 * Turns drag events on its element into one run-wide flag, raised on each drag event and lowered
 * when the drag ends.
 */
#include "cameras/my_drag.h"

#include "cameras/showroom_flags.h"

namespace curbside {

Ref<My_Drag>& My_Drag::instance() { return showroomFlags().dragHandle; }
bool& My_Drag::isdrag() { return showroomFlags().swipeOnHandle; }

void My_Drag::awake() { instance() = this; }

// The event's details are unused; reflect offers the same operation by name.
void My_Drag::onDrag(const PointerEvent&) { OnDrag(); }

void My_Drag::onEndDrag(const PointerEvent&) { OnEndDrag(); }

void My_Drag::reflect(Reflector& r) {
  r.field("instance", instance());
  r.field("isdrag", isdrag());
  r.op("OnDrag", this, &My_Drag::OnDrag);
  r.op("OnEndDrag", this, &My_Drag::OnEndDrag);
}

}  // namespace curbside
