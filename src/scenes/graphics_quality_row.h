// The graphics row of both settings panels: a button that switches the window's drawing
// quality between high and low and keeps the choice in the store; the window applies it.
#pragma once

#include <string>

#include "engine/engine.h"
#include "engine/ui/widgets.h"

namespace curbside::menu {

/// "GRAPHICS: HIGH" or "GRAPHICS: LOW", for the quality kept in `prefs`.
std::string graphicsQualityLabel(const Prefs& prefs);

/// The button at `r` under `parent`, named `name`; each click flips the kept quality.
Button& graphicsQualityButton(Engine& e, GameObject* parent, std::string name, ScreenRect r);

}  // namespace curbside::menu
