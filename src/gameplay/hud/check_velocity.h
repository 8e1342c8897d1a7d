// checkvelocity: swaps two driving buttons by the car's motion: standing still or
// reversing shows the second, driving forward the first. Polls ten times a second.
#pragma once

#include <vector>

#include "engine/component.h"

namespace curbside {

class checkvelocity : public Component {
  CURBSIDE_COMPONENT(checkvelocity)
 public:
  std::vector<Ref<GameObject>> buttons;  ///< entries 0 and 1 are used

  void onEnable() override;
  void onDisable() override;
  void reflect(Reflector& r) override;
  void check_velocity();

 private:
  void showSecond(bool second);
};

}  // namespace curbside
