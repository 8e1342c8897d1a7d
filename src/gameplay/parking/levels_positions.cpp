/*
 * One lookup serves both scene callbacks: the stored play mode picks a pair of lists and the
 * preference key that holds the level. awake uses the level to switch layouts, and start uses it
 * again, together with the selected car, to place that car. Each callback reads the preferences
 * afresh, so nothing passes between them.
 */
#include "gameplay/parking/levels_positions.h"

#include <fmt/format.h>

#include "base/log.h"
#include "engine/engine.h"
#include "storage/pref_keys.h"

namespace curbside {

// On false, out is left unwritten. Row's pointers have no initial value, so a caller must test the
// result before it touches them.
bool levels_positions::row(Row& out) {
  switch (engine().prefs().GetInt(keys::kMode)) {
    case 1:
      out = {&levelsMode1, &startpositionsM1, keys::kM1LevelNbr};
      return true;
    case 2:
      out = {&levelsMode2, &startpositionsM2, keys::kM2LevelNbr};
      return true;
    case 3:
      out = {&levelsMode3, &startpositionsM3, keys::kM3LevelNbr};
      return true;
    default:
      return false;
  }
}

void levels_positions::awake() {
  Row r;
  if (!row(r)) return;
  const int level = engine().prefs().GetInt(r.key);
  // A key past the end of the list leaves every layout of the mode hidden.
  for (size_t i = 0; i < r.layouts->size(); ++i)
    if (GameObject* layout = (*r.layouts)[i].get()) layout->setActive(static_cast<int>(i) == level);
}

void levels_positions::start() {
  Row r;
  if (!row(r)) return;
  Prefs& p = engine().prefs();
  const int level = p.GetInt(r.key);
  const int car = p.GetInt(keys::kSelectedCar);
  GameObject* start =
      level >= 0 && level < static_cast<int>(r.starts->size()) ? (*r.starts)[level].get() : nullptr;
  // An index out of range and an empty slot both give null, so the single test below covers a bad
  // level, a bad car number and an unset reference.
  GameObject* chosen = car >= 0 && car < static_cast<int>(Cars.size()) ? Cars[car].get() : nullptr;
  if (!start || !chosen) {
    logWarning(fmt::format(
        "levels_positions: no start position for \"{}\" {} or no car for \"SelectedCar\" {}; "
        "the car stays where it is",
        r.key, level, car));
    return;
  }
  chosen->setPosition(start->position());
  chosen->setRotation(start->rotation());
}

void levels_positions::reflect(Reflector& r) {
  r.field("levelsMode1", levelsMode1);
  r.field("levelsMode2", levelsMode2);
  r.field("levelsMode3", levelsMode3);
  r.field("startpositionsM1", startpositionsM1);
  r.field("startpositionsM2", startpositionsM2);
  r.field("startpositionsM3", startpositionsM3);
  r.field("Cars", Cars);
}

}  // namespace curbside
