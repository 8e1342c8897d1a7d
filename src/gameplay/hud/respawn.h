// Respawn: on the respawn panel, opened by a fail zone after a checkpoint. It removes the
// crashed car and fills a countdown ring; before the ring is full the player can pay coins
// or watch a rewarded ad for a new car at the respawn position. A full ring fails the level.
#pragma once

#include <vector>

#include "engine/engine.h"
#include "engine/ui/widgets.h"

namespace curbside {

class LevelSession;

class Respawn : public Component {
  CURBSIDE_COMPONENT(Respawn)
 public:
  Ref<Image> circlebar;
  Ref<Text> secondsText;  ///< in the ring: whole seconds left before the level fails
  Ref<GameObject> levelFailPanel;
  Ref<GameObject> RespawnPosition;
  std::vector<Template> player;  ///< car templates, in car-selection order
  Ref<GameObject> Newplayer;     ///< the car created by the last respawn

  void onEnable() override;
  void reflect(Reflector& r) override;

  void RespwanCount();
  void ResPawnPlayer_OnCoins();
  void ReSpwanOnVideo();
  void ResPawnPlayer();

 private:
  void respawnCar(bool logGun);
  /// The ring's steps left at one a frame, in whole seconds at this frame's length.
  void showSecondsLeft();

  Ref<LevelSession> gameController;  ///< the level's session
  bool isshowonce = false;
};

}  // namespace curbside
