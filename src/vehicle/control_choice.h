// The player's choice of control scheme, as both the menu's and a level's settings panel
// make it: the scheme changes at once, and the store keeps the touch-screen buttons (0) or
// the steering wheel (2), the two schemes a launch starts with. Each panel marks the scheme
// that drives now, whichever of the four it is.
#pragma once

#include <vector>

#include "engine/handle.h"
#include "storage/prefs.h"

namespace curbside {

class Image;
enum class ControlScheme;

/// Index 0 buttons, 1 tilt, 2 steering wheel, 3 stick; any other does nothing. True when
/// the choice was kept in the store.
bool chooseControlScheme(Prefs& prefs, int index);

/// The scheme a run starts with: the wheel when the store keeps 2, the buttons otherwise.
ControlScheme keptControlScheme(const Prefs& prefs);

/// Draws the picture of the scheme that drives now in full and the others faded. The
/// pictures are, in order, the buttons', the wheel's, tilt's and the stick's; a panel may
/// give only the first ones.
void markControlScheme(const std::vector<Ref<Image>>& pictures);

/// Marks the scheme that drives now (markControlScheme); returns the kept value.
int showKeptControlScheme(const Prefs& prefs, const std::vector<Ref<Image>>& pictures);

}  // namespace curbside
