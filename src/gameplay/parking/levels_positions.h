// levels_positions: for a gameplay scene whose level layouts and cars are placed in it
// beforehand. For the stored play mode it shows the one layout the mode's level key names,
// hides that mode's other layouts, and puts the selected car on the layout's start position.
// With no play mode stored it changes nothing.
//   "Mode"  layouts      start positions     level key
//   1       levelsMode1  startpositionsM1    "M1LevelNbr"
//   2       levelsMode2  startpositionsM2    "M2LevelNbr"
//   3       levelsMode3  startpositionsM3    "M3LevelNbr"
#pragma once

#include <vector>

#include "engine/component.h"

namespace curbside {

class levels_positions : public Component {
  CURBSIDE_COMPONENT(levels_positions)
 public:
  std::vector<Ref<GameObject>> levelsMode1, levelsMode2, levelsMode3;
  std::vector<Ref<GameObject>> startpositionsM1, startpositionsM2, startpositionsM3;
  std::vector<Ref<GameObject>> Cars;  ///< in car-selection order, by "SelectedCar"

  /// Shows the mode's layout before anything else in the scene starts.
  void awake() override;
  /// Places the car once every component of the scene has been created.
  void start() override;
  void reflect(Reflector& r) override;

 private:
  struct Row {
    std::vector<Ref<GameObject>>* layouts;
    std::vector<Ref<GameObject>>* starts;
    const char* key;
  };
  /// The stored mode's row, or none.
  bool row(Row& out);
};

}  // namespace curbside
