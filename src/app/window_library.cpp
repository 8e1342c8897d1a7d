#include "app/window_library.h"

#include <dlfcn.h>

#include <filesystem>
#include <iostream>
#include <system_error>

namespace curbside {

namespace {

constexpr const char* kEntryPoint = "curbside_play_in_window";

std::filesystem::path besideExecutable(const char* file) {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path(file) : self.parent_path() / file;
}

}  // namespace

int playInWindowLibrary(const char* file, const PlayOptions& options) {
  const std::filesystem::path path = besideExecutable(file);
  // Every symbol bound now, so a library out of step with the executable fails here and not
  // in the middle of a game. The library stays loaded to the end of the process: SDL and the
  // graphics drivers keep threads and exit handlers of their own.
  void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    std::cerr << "play: cannot load the window front end: " << dlerror()
              << " (use --headless to play without a window)\n";
    return 2;
  }
  auto* entry = reinterpret_cast<decltype(&curbside_play_in_window)>(dlsym(library, kEntryPoint));
  if (!entry) {
    std::cerr << "play: " << path.string() << " has no " << kEntryPoint << '\n';
    return 2;
  }
  return entry(&options);
}

}  // namespace curbside
