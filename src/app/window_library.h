// The window front end lives in a shared library beside the executable (src/render/ and
// src/app/play_window.cpp), opened only when `play` opens a window: headless commands never
// load SDL, OpenGL, ImGui or the system libraries behind them, and start that much sooner.
#pragma once

namespace curbside {

struct PlayOptions;

/// The library's entry point: plays in a window and returns the exit status.
extern "C" int curbside_play_in_window(const PlayOptions* options);

/// Opens the window library named `file` in the executable's folder and plays in it. A
/// library that cannot be opened is a one-line error on stderr and exit status 2.
int playInWindowLibrary(const char* file, const PlayOptions& options);

}  // namespace curbside
