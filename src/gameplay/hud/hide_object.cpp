#include "gameplay/hud/hide_object.h"

namespace curbside {

void HideObject::onEnable() {
  // A call left over from an earlier showing would cut this one short.
  cancelInvoke("HideThis");
  invoke("HideThis", time);
}

void HideObject::HideThis() { gameObject().setActive(false); }

void HideObject::reflect(Reflector& r) {
  r.field("time", time);
  r.op("HideThis", this, &HideObject::HideThis);
}

}  // namespace curbside
