// A timed hop to the main menu, 3 s after its scene starts.
#pragma once

#include "engine/component.h"

namespace curbside {

class LoadMenu : public Component {
  CURBSIDE_COMPONENT(LoadMenu)
 public:
  void start() override { invoke("LoadingMenu", 3); }
  /// Switches at once to position 1 of the scene list, the main menu.
  void LoadingMenu();
  void reflect(Reflector& r) override { r.op("LoadingMenu", this, &LoadMenu::LoadingMenu); }
};

}  // namespace curbside
