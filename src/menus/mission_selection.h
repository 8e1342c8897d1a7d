// The mission screen: the grid of one play mode's parking missions, drawn afresh for the
// mode each time it is shown (the missions open so far, the finished ones marked, the best
// time of each in time trial). Tapping an open mission records it as the one to play; the
// play button loads the mission scene behind the same loading overlay as the levels.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"

namespace curbside {

class AsyncLoad;
class Image;
class Text;

class MissionSelection : public Component {
  CURBSIDE_COMPONENT(MissionSelection)
 public:
  /// One button per mission slot; child 1 the done mark, child 2 the label, child 3 the lock,
  /// child 4 the highlight, child 5 the best time.
  std::vector<Ref<GameObject>> Missions;
  /// How many missions each mode has (training, career, time trial); the slots past the
  /// mode's count are hidden.
  std::vector<int> missionCounts;
  Ref<Text> title;
  Ref<GameObject> playButton;
  Ref<GameObject> loadingBar;
  Ref<Image> loadingImg;
  std::string missionScene = "Parking";

  // Run-time state.
  int mode = 0;     ///< the mode shown
  int chosen = -1;  ///< the tapped mission, -1 before a tap

  void onEnable() override;
  void reflect(Reflector& r) override;

  /// Shows the grid of `mode` (1 training, 2 career, 3 time trial).
  void ShowMode(int mode);
  void SetCurrentMission(int index);
  void PlayMission();

  const AsyncLoad* missionLoad() const { return load_.get(); }

 private:
  void drawGrid();
  int count() const;
  Routine loadingRoutine();
  std::shared_ptr<AsyncLoad> load_;
};

}  // namespace curbside
