// HideObject: a message that hides itself `time` seconds after each time it is shown.
#pragma once

#include "engine/component.h"

namespace curbside {

class HideObject : public Component {
  CURBSIDE_COMPONENT(HideObject)
 public:
  float time = 3;  ///< seconds shown

  void onEnable() override;
  void reflect(Reflector& r) override;
  void HideThis();
};

}  // namespace curbside
