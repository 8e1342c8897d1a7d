// DoorAnimation: the animation player on a car door. Its enabled flag is the "playing"
// switch; `controller` names the animation it plays (the door-open or door-close clip).
#pragma once

#include <string>

#include "engine/component.h"

namespace curbside {

class DoorAnimation : public Component {
  CURBSIDE_COMPONENT(DoorAnimation)
 public:
  std::string controller;  ///< name of the animation controller in use

  void reflect(Reflector& r) override { r.field("controller", controller); }
};

}  // namespace curbside
