// Timer1: the level clock. Counts the level's time limit down in game time while the game
// runs at full speed, shows minutes and seconds and a warning in the last seconds, opens
// the out-of-time panel when the time is used up, and sells extra time.
#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/ui/widgets.h"

namespace curbside {

class LevelFail;
class LevelSession;

class Timer1 : public Component {
  CURBSIDE_COMPONENT(Timer1)
 public:
  // Set in the scene editor.
  Ref<Text> minutes, seconds;
  std::vector<float> trainigMode_Time;  ///< time limit in seconds, by level index
  Ref<GameObject> outofTimeText;
  Ref<GameObject> NotEnoughCoins;
  Ref<GameObject> getextraobject;

  // Run-time state.
  float time = 0;    ///< remaining seconds
  float limit = 0;   ///< the level's time limit
  float bought = 0;  ///< extra time added since the clock started
  /// Seconds counted down in this scene, over every activation: a mission's clock starts
  /// afresh when the HUD comes back after a cut-scene, its time used does not.
  float elapsed = 0;
  bool isGameStarted = false;
  bool isOutOftime = false;
  Ref<LevelFail> playerController;
  Ref<LevelSession> gameController;  ///< the level's session

  /// Every activation starts the clock again from the level's full time limit.
  void onEnable() override;
  void update() override;
  void reflect(Reflector& r) override;

  /// Seconds driven so far: the limit and any extra time, less what is left.
  float timeUsed() const;

  void outOfTime();
  void GetExtraTime_OnCoins();
  void GetExtraTime_OnVideo_Call();
  void GetExtraTime_OnVideo();
};

}  // namespace curbside
