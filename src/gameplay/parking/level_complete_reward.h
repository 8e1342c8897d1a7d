// LevelCompleteReward: the cash panel of a parking mission. Each time the panel is shown it
// shows the old balance, counts the level's pay up from 0 and then the balance up to the new
// one with the coin sound playing, hands over to the mission's completion step and adds the
// pay to the balance stored by then. The pay comes from the stored play mode's list, at the
// mode's level.
#pragma once

#include <random>
#include <vector>

#include "engine/component.h"
#include "engine/ui/audio.h"
#include "engine/ui/widgets.h"

namespace curbside {

class LevelCompleteReward : public Component {
  CURBSIDE_COMPONENT(LevelCompleteReward)
 public:
  // Set in the scene editor.
  std::vector<int> trainingModeCoins;   ///< by "CurrentLevel_TrainingMode"
  std::vector<int> CarrierModeCoins;    ///< by "CurrentLevel_CarrierMode"
  std::vector<int> TimeTrailModeCoins;  ///< by "CurrentLevel_TimeTrail"
  Ref<Text> earndCoins;
  Ref<Text> totalCoinsText;
  Ref<Text> previousCoinsText;
  Ref<AudioSource> coinAudioSource;
  /// Seeds the count's random steps at each showing, so a run counts the same way every time.
  int randomSeed = 1;

  // Run-time state.
  int trainingCoins = 0, CarrierCoins = 0, timeTrailCoins = 0;
  int previousCoins = 0;
  int tottalCoins = 0;
  int counter = 0;

  /// Every showing of the panel starts the count afresh.
  void onEnable() override;
  void reflect(Reflector& r) override;

 private:
  Routine countUp();
  /// A whole step of 1 to 4 coins.
  int step();
  /// Adds a step to `counter`; false once it has gone above `target`.
  bool stepWithin(int target);
  int payAt(const std::vector<int>& list, const char* listName, const char* key) const;

  std::mt19937 random_;
};

}  // namespace curbside
