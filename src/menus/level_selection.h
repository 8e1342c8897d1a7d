// The level screen: draws the grid of 40 levels with locks, completion marks and labels
// from the stored progress, records the tapped level, and loads the gameplay scene behind a
// loading overlay whose bar must be full before the loaded scene is let in.
#pragma once

#include <memory>
#include <vector>

#include "engine/component.h"

namespace curbside {

class AsyncLoad;
class Image;

class LevelSelection : public Component {
  CURBSIDE_COMPONENT(LevelSelection)
 public:
  /// One object per level in level order; child 1 the completion mark, child 2 the label.
  std::vector<Ref<GameObject>> Levels;
  std::vector<Ref<GameObject>> tLevels_lock;
  std::vector<Ref<GameObject>> glow;
  Ref<GameObject> seletbutton;
  Ref<GameObject> loadingBar;
  Ref<Image> loadingImg;

  /// The grid is drawn the first time the screen is shown.
  void start() override;
  void reflect(Reflector& r) override;

  void Unlock_Levels();
  void SetCurrentLevel(int levelNo);
  void selectlevel();
  void LoadingBar();
  void loadlvl();

  /// The held background load of the gameplay scene, once the routine has begun it.
  const AsyncLoad* gameLoad() const { return gameLoad_.get(); }

 private:
  Routine loadingRoutine();
  /// The level's best time ("BestTime" child) and its stars ("Stars" child's pictures).
  void showRecord(GameObject& level, int number);
  std::shared_ptr<AsyncLoad> gameLoad_;
};

}  // namespace curbside
