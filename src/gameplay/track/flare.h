// Lens-flare helpers kept for the levels that carry them: `assignflare` only records,
// a second after it is created, that it has run; `initializeflare` only holds a reference.
#pragma once

#include "engine/component.h"

namespace curbside {

class assignflare : public Component {
  CURBSIDE_COMPONENT(assignflare)
 public:
  void awake() override { invoke("assign_flare", 1); }
  void assign_flare() {
    if (!isCallOnce) isCallOnce = true;
  }
  bool called() const { return isCallOnce; }
  void reflect(Reflector& r) override {
    r.field("isCallOnce", isCallOnce);
    r.op("assign_flare", this, &assignflare::assign_flare);
  }

 private:
  bool isCallOnce = false;
};

class initializeflare : public Component {
  CURBSIDE_COMPONENT(initializeflare)
 public:
  Ref<GameObject> flare;  ///< the lens flare
  void reflect(Reflector& r) override { r.field("flare", flare); }
};

}  // namespace curbside
