// MissionGuide: tells the player what a parking mission asks and where to go. At the start
// it writes the mission's instruction and shows it (the text hides itself); while the car
// drives it points the HUD's target line and a marker over the scene at the zone to reach
// now: the pick-up bay, then the drop point, or a training bay. With no play mode stored it
// shows nothing.
#pragma once

#include <string>

#include "engine/component.h"

namespace curbside {

class Text;

class MissionGuide : public Component {
  CURBSIDE_COMPONENT(MissionGuide)
 public:
  Ref<Text> instruction;   ///< shown at the start; hides itself
  Ref<Text> targetText;    ///< on the HUD: which way, what, how far ("^ PICK-UP 35 m")
  Ref<GameObject> marker;  ///< floats over the current target

  // Run-time state, for scripts.
  std::string target;        ///< "PICK-UP", "DROP-OFF", "BAY", or empty with nothing to reach
  float targetDistance = 0;  ///< metres from the car
  float targetBearing = 0;   ///< degrees from the car's heading, right positive

  void start() override;
  void update() override;
  void reflect(Reflector& r) override;

 private:
  GameObject* currentTarget(const GameObject& car) const;
};

}  // namespace curbside
