// The player's choice of control scheme, as both the menu's and a level's settings panel
// make it: the scheme changes at once, and the store keeps the touch-screen buttons (0) or
// the steering wheel (2), the two schemes a settings panel shows pictures of.
#pragma once

#include <vector>

#include "engine/handle.h"
#include "storage/prefs.h"

namespace curbside {

class Image;

/// Index 0 buttons, 1 tilt, 2 steering wheel, 3 stick; any other does nothing. True when
/// the choice was kept in the store.
bool chooseControlScheme(Prefs& prefs, int index);

/// Draws the kept scheme's picture (0 the buttons', 1 the wheel's) in full and the other
/// faded; a kept value other than 0 or 2 leaves them. Returns the kept value.
int showKeptControlScheme(const Prefs& prefs, const std::vector<Ref<Image>>& pictures);

}  // namespace curbside
