// OutOfTime: on the out-of-time panel. When the panel's ring is full it replaces the panel
// with the level-failed panel. The ring is filled by the panel's own animation, which runs
// on unscaled time since the game stands still (time scale 0) while the panel is open.
#pragma once

#include "engine/component.h"
#include "engine/ui/widgets.h"

namespace curbside {

class LevelSession;

class OutOfTime : public Component {
  CURBSIDE_COMPONENT(OutOfTime)
 public:
  Ref<Image> circlebar;
  Ref<GameObject> levelFailPanel;
  Ref<LevelSession> gameController;  ///< the level's session

  void onEnable() override;
  void update() override;
  void reflect(Reflector& r) override;
};

}  // namespace curbside
