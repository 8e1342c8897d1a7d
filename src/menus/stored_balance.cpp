/*
 * Writes the balance into the Text found on its own object, doing nothing without one.
 */
#include "menus/stored_balance.h"

#include <string>

#include "engine/engine.h"
#include "engine/ui/widgets.h"
#include "storage/pref_keys.h"

namespace curbside {

void StoredBalance::update() {
  if (auto* t = getComponent<Text>()) t->text = std::to_string(prefs().GetInt(keys::kTotalCash));
}

}  // namespace curbside
