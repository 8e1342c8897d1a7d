// Components that only hold values on level objects; no behaviour of their own.
#pragma once

#include "engine/component.h"

namespace curbside {

class rotatearound : public Component {
  CURBSIDE_COMPONENT(rotatearound)
 public:
  float speed = 0;
  void reflect(Reflector& r) override { r.field("speed", speed); }
};

class ObjectSpawner : public Component {
  CURBSIDE_COMPONENT(ObjectSpawner)
};

class MovePlane : public Component {
  CURBSIDE_COMPONENT(MovePlane)
};

}  // namespace curbside
