// What a window shows on the screen, read back from the X server (past the swap), for tests
// that check a drawn frame reaches it.
#pragma once

#include <cstdint>
#include <vector>

#include "render/window.h"

namespace curbside::render {

/// The window's pixels as the X server holds them, RGBA rows from the top (as
/// Window::readPixels gives the back buffer); empty where the window is not on X.
std::vector<uint8_t> onScreen(const Window& window);

}  // namespace curbside::render
