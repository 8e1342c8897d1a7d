// Apart from the tests: X's headers define names (None, Bool, Status) that clash with theirs.
#include "on_screen.h"

#include <SDL_syswm.h>
#include <X11/Xutil.h>

namespace curbside::render {

// Copies the window's pixels back from the X server as RGBA bytes, row by row from the top. An
// empty result means the window is not on X11 or a query failed.
std::vector<uint8_t> onScreen(const Window& window) {
  SDL_SysWMinfo info;
  // SDL reads this version to know the struct's layout, so it must be set before the call.
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window.sdl(), &info) || info.subsystem != SDL_SYSWM_X11) return {};
  const Vec2 size = window.size();
  XImage* image = XGetImage(info.info.x11.display, info.info.x11.window, 0, 0, unsigned(size.x),
                            unsigned(size.y), AllPlanes, ZPixmap);
  if (!image) return {};
  std::vector<uint8_t> rgba;
  rgba.reserve(size_t(image->width) * size_t(image->height) * 4);
  for (int y = 0; y < image->height; ++y)
    for (int x = 0; x < image->width; ++x) {
      // Red sits in the third byte: 0x336699 becomes 0x33, 0x66, 0x99, with alpha fixed at 255.
      const unsigned long pixel = XGetPixel(image, x, y);
      rgba.insert(rgba.end(), {uint8_t(pixel >> 16), uint8_t(pixel >> 8), uint8_t(pixel), 255});
    }
  XDestroyImage(image);
  return rgba;
}

}  // namespace curbside::render
