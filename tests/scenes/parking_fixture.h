// The "Parking" scene as the game builds it, for a play mode and level chosen in the store
// beforehand, with the selected car's mission at hand.
#pragma once

#include <string>

#include "gameplay/parking/level_complete_reward.h"
#include "gameplay/parking/player_controller.h"
#include "scenes/gameplay_fixture.h"

namespace curbside::testing {

class ParkingFixture : public GameplayFixture {
 protected:
  /// Loads "Parking" with "Mode" = `mode` (0: none) and `level` as the mode's layout and
  /// level number; runs the first frame.
  void park(int mode, int level = 0) {
    if (mode != 0) prefs().SetInt("Mode", mode);
    static const char* const layoutKeys[] = {"M1LevelNbr", "M2LevelNbr", "M3LevelNbr"};
    static const char* const levelKeys[] = {"CurrentLevel_TrainingMode", "CurrentLevel_CarrierMode",
                                            "CurrentLevel_TimeTrail"};
    if (mode >= 1 && mode <= 3) {
      prefs().SetInt(layoutKeys[mode - 1], level);
      prefs().SetInt(levelKeys[mode - 1], level);
    }
    trace.clear();
    engine.loadSceneNow("Parking");
    frames(1);
  }
  /// Past the countdown: the HUD is up.
  void parkAndStart(int mode, int level = 0) {
    park(mode, level);
    seconds(6.1);
  }

  PlayerController& mission() { return *car()->get<PlayerController>(); }
  LevelCompleteReward& reward() { return *mission().cashPanel->get<LevelCompleteReward>(); }
  bool frozen() { return car()->get<Rigidbody>()->isKinematic(); }
  bool colliderOn() { return car()->get<Collider>()->enabled(); }

  /// The car touches `other` as the physics contact tells it: both sides.
  void collide(GameObject& other) {
    for (Component* c : componentsOfCar()) c->onCollisionEnter(other);
  }
  void leave(GameObject& zone) {
    for (Component* c : componentsOfCar()) c->onTriggerExit(zone);
  }
  std::vector<Component*> componentsOfCar() {
    std::vector<Component*> out;
    for (auto& c : car()->components()) out.push_back(c.get());
    return out;
  }
  bool hasWarning(const std::string& part) const {
    for (const std::string& line : trace)
      if (line.rfind("warn: ", 0) == 0 && line.find(part) != std::string::npos) return true;
    return false;
  }
};

}  // namespace curbside::testing
