#include "menus/hidefinal.h"

#include "level/pref_keys.h"
#include "platform/engine.h"

namespace curbside {

void hidefinal::start() {
  if (prefs().GetInt(keys::kCurrentLevel) == 39) gameObject().setActive(false);
}

}  // namespace curbside
