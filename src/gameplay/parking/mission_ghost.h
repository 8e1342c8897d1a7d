// MissionGhost: the time trial's ghost. It records what the player's car is given at each
// physics step from the mission's start, keeps the run when it sets a new best time, and
// drives a see-through car of the same model along the best run kept so far. The ghost car
// meets the static world only: it never touches the player, traffic or people, and never
// enters a zone, so it cannot pick up, fail or finish anything.
//
// A kept run carries a fingerprint of the mission's layout and the car; one that no longer
// matches (the content changed, another car is chosen) or that cannot be read is dropped
// with a warning and the mission plays without a ghost.
#pragma once

#include <cstdint>

#include "engine/component.h"
#include "gameplay/parking/ghost_run.h"
#include "gameplay/parking/levels_positions.h"

namespace curbside {

class MissionGhost : public Component {
  CURBSIDE_COMPONENT(MissionGhost)
 public:
  Ref<levels_positions> positions;  ///< the scene's layouts, start positions and cars
  float alpha = 0.35f;              ///< the ghost car's see-through colours

  /// Hooks the recording to the chosen car and builds the ghost, before anything starts,
  /// so both cars take their first physics step together.
  void awake() override;
  void reflect(Reflector& r) override;

  /// The mission was finished; `newBest` keeps this run as the mission's ghost.
  void missionFinished(bool newBest);
  /// The ghost car being driven, or none.
  GameObject* ghostCar() const { return ghost_.get(); }
  size_t recordedSteps() const { return recording_.steps.size(); }
  /// The mission's layout and `car` folded into one number.
  static uint64_t fingerprint(int mode, int mission, const GameObject& layout,
                              const GameObject& start, const GameObject& car);

 private:
  void loadGhost(GameObject& start, const GameObject& car);
  void buildGhostCar(GameObject& start, const GameObject& car);
  /// The kept run's input for the ghost's next step; held still once the run is over.
  DriverInput replayStep();

  int mode_ = 0, mission_ = 0;
  GhostRun recording_;
  GhostRun replay_;
  int replayStep_ = 0;  ///< steps of the kept run driven so far
  Ref<GameObject> ghost_;
};

}  // namespace curbside
