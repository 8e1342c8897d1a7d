// Pick-ups and zones on the track that the player's car (tag "Player") drives through:
// checkpoints, coins and boost-button zones. Each talks to the rest of the game only
// through the gameplay controller and the preference store.
#pragma once

#include "engine/component.h"

namespace curbside {

class LevelSession;

/// Moves the respawn marker here and marks the run as past a checkpoint; works once.
class CheckPoint : public Component {
  CURBSIDE_COMPONENT(CheckPoint)
 public:
  void awake() override;
  void onTriggerEnter(GameObject& other) override;
  void reflect(Reflector& r) override;

 private:
  Ref<LevelSession> gameController;  ///< the level's session
};

/// A coin, worth the session's coin value; works once.
class CoinsCollection : public Component {
  CURBSIDE_COMPONENT(CoinsCollection)
 public:
  void awake() override;
  void onTriggerEnter(GameObject& other) override;
  void reflect(Reflector& r) override;

 private:
  Ref<LevelSession> gameController;  ///< the level's session
};

/// Shows or hides the boost button; one zone switches it on, another off.
class IncreaseSpeed : public Component {
  CURBSIDE_COMPONENT(IncreaseSpeed)
 public:
  bool increaseSpeed = false;
  Ref<GameObject> NosButton;
  void onTriggerEnter(GameObject& other) override;
  void reflect(Reflector& r) override;
};

}  // namespace curbside
