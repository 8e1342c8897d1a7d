// The SDL2 window with an OpenGL 3.3 core context (resizable, vsync on) and Dear ImGui over
// it, and pictures of what it shows. One window per process.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/math.h"

struct ImFont;

namespace curbside::render {

/// The window cannot open; the message is one line (no display, no OpenGL 3.3...).
struct WindowError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

/// Why no window can open here, or empty when a display is available. Without an explicit
/// SDL_VIDEODRIVER a window needs a display (X11 or Wayland).
std::string displayProblem();

class Window {
 public:
  /// Opens the window, `width`×`height` pixels (the desktop's size when `fullscreen`),
  /// multisampled with `msaaSamples` samples when the driver offers that and renders on
  /// the graphics card (0: not). Throws WindowError.
  explicit Window(int width = 1280, int height = 720, const char* title = "Curbside",
                  int msaaSamples = 4, bool fullscreen = false);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  SDL_Window* sdl() const { return window_; }
  /// Drawable pixels.
  Vec2 size() const;
  void resize(int width, int height);
  /// Waits for the display's refresh on each swap (on by default; benchmarks turn it off).
  void setVsync(bool on);
  /// Covering the whole screen, or a window on the desktop.
  bool fullscreen() const;
  void setFullscreen(bool on);
  /// The context renders on the CPU (a software renderer).
  bool softwareRenderer() const { return software_; }
  /// Samples per pixel of the window's buffer: 0 when it is not multisampled.
  int msaaSamples() const { return msaaSamples_; }
  /// The UI font (null: ImGui's default).
  ImFont* font() const { return font_; }

  /// Begins an ImGui frame; draw the scene and the widgets after it.
  void beginUi();
  /// Ends the ImGui frame: its draw lists are made, nothing is drawn yet.
  void closeUi();
  /// Draws the lists closeUi() made over what the window's buffer holds.
  void drawUi();
  /// Hands what was drawn to the driver without waiting for it.
  void flush();
  void swap();
  /// The back buffer as RGBA rows, top row first (call before swap()).
  std::vector<uint8_t> readPixels(int& width, int& height) const;

 private:
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  ImFont* font_ = nullptr;
  int msaaSamples_ = 0;
  bool software_ = false;
};

/// Writes RGBA rows (top first) as a PNG; false when the file cannot be written.
bool savePng(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height);

}  // namespace curbside::render
