#include "menus/mode_selection.h"

#include "engine/engine.h"
#include "engine/ui/widgets.h"
#include "storage/mode_progress.h"
#include "storage/pref_keys.h"

namespace curbside {

namespace {
// Only ever opens a mode: a locked one keeps the look the layout gives it.
void open(Ref<GameObject>& lock, Ref<GameObject>& button) {
  if (GameObject* l = lock.get()) l->setActive(false);
  if (GameObject* b = button.get())
    if (Button* btn = b->get<Button>()) btn->interactable = true;
}
}  // namespace

void ModeSelection::onEnable() {
  // A store from before the modes could be opened has earned them already.
  modes::openEarnedModes(prefs());
  if (prefs().GetInt(keys::kTimeTraimMode) == 1) open(LockTimeTrai, ButtonTimeTrailMode);
  if (prefs().GetInt(keys::kCarriermMode) == 1) open(lockCarrierMode, ButtonCarrierMode);
}

void ModeSelection::reflect(Reflector& r) {
  r.field("lockCarrierMode", lockCarrierMode);
  r.field("LockTimeTrai", LockTimeTrai);
  r.field("ButtonCarrierMode", ButtonCarrierMode);
  r.field("ButtonTimeTrailMode", ButtonTimeTrailMode);
}

}  // namespace curbside
