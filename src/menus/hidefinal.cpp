/*
 * Compares the stored current level with lastLevel once, at start, so a later change goes
 * unnoticed.
 */
#include "menus/hidefinal.h"

#include "engine/engine.h"
#include "storage/pref_keys.h"

namespace curbside {

void hidefinal::start() {
  if (prefs().GetInt(keys::kCurrentLevel) == lastLevel) gameObject().setActive(false);
}

}  // namespace curbside
