// The game in a web page. With `?script=NAME` the page plays the packed script NAME
// (tests/scenarios/, bench/web/) headless, as `curbside run` does, and prints its trace to
// the console; otherwise it reads the saves from IndexedDB, opens the game on the page's
// canvas and hands the browser one frame of it per animation frame. `?play=NAME` plays that
// script first, as `curbside play --script` does; `?quality=low|high` picks the drawing
// quality (the page's default: low where the browser draws in software, else high).
// The page (web/shell/index.html) reads the `curbside-web:` lines and the Module hooks.
#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cctype>
#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/cli.h"
#include "app/play_window.h"
#include "app/runner.h"
#include "app/web/page_inspection.h"
#include "app/web/save_sync.h"

namespace curbside::web {

namespace {

constexpr const char* kDataFolder = "/data";
constexpr const char* kScriptFolder = "/scripts";  // tests/scenarios and bench/web, packed

SaveSync gSaves(kDataFolder);
std::unique_ptr<WindowPlay> gPlay;
long gFrames = 0;

/// The value of `name` in the page address's query; empty when it is not there.
std::string queryValue(const std::string& name) {
  const std::string expression = "new URLSearchParams(location.search).get('" + name + "') || ''";
  return emscripten_run_script_string(expression.c_str());
}

/// A script name is a file name of the packed folder, nothing that could leave it.
bool isScriptName(const std::string& name) {
  if (name.empty()) return false;
  for (const char c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-') return false;
  return true;
}

void reportExit(int status) {
  std::cout.flush();
  std::printf("curbside-web: exit %d\n", status);
  std::fflush(stdout);
  EM_ASM(
      {
        if (Module.onGameExit) Module.onGameExit($0);
      },
      status);
}

int refuseScript(const std::string& name) {
  std::cerr << "curbside-web: error: no script '" << name
            << "' (a name of letters, digits, '_' and '-')\n";
  return 2;
}

std::string scriptPath(const std::string& name) {
  return std::string(kScriptFolder) + "/" + name + ".run";
}

int runScript(const std::string& name) {
  if (!isScriptName(name)) return refuseScript(name);
  std::string args[] = {"curbside", "run", scriptPath(name)};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  return runCommandLine(static_cast<int>(argv.size()) - 1, argv.data());
}

/// The canvas's pixels follow its size on the page (the page sizes it to the screen); SDL
/// keeps them so when the browser's window changes size.
void fitCanvas() {
  double width = 0, height = 0;
  if (emscripten_get_element_css_size("#canvas", &width, &height) != EMSCRIPTEN_RESULT_SUCCESS)
    return;
  if (SDL_Window* window = SDL_GL_GetCurrentWindow(); window && width >= 1 && height >= 1)
    SDL_SetWindowSize(window, static_cast<int>(width), static_cast<int>(height));
}

void finish(int status) {
  emscripten_cancel_main_loop();
  inspectGame(nullptr);
  gPlay.reset();  // the store closes, and its last writes reach the folder
  gSaves.afterFrame();
  reportExit(status);
}

void frame() {
  const std::optional<int> over = gPlay->frame();
  ++gFrames;
  EM_ASM(
      {
        Module.framesShown = $0;
        if ($0 == 1 && Module.onFirstFrame) Module.onFirstFrame();
      },
      gFrames);
  if (over) return finish(*over);
  gSaves.afterFrame();
}

/// A write IndexedDB refused is a lost write, as a refused store write is on the desktop:
/// an error line every time, the player told once, and the run's status says so.
void reportLostSave(const std::string& reason) {
  static bool told = false;
  const std::string line =
      std::string("saves: IndexedDB could not keep ") + kDataFolder + ": " + reason;
  std::cerr << "error: " << line << '\n';  // the trace is quiet in play
  if (!gPlay || !gPlay->runner().launched()) return;
  Engine& engine = gPlay->runner().game().engine();
  engine.reportLostWrite(line);
  if (!std::exchange(told, true)) engine.tellPlayer("progress could not be saved: " + reason);
}

void startGame() {
  gSaves.onLost = reportLostSave;
  PlayOptions options;
  options.game.dataDir = kDataFolder;
  // The page picks low for a browser that draws in software; the address overrides it.
  std::string quality = queryValue("quality");
  if (quality.empty()) quality = emscripten_run_script_string("Module.defaultQuality || ''");
  if (!quality.empty()) {
    if (quality != "low" && quality != "high") {
      std::cerr << "curbside-web: error: quality must be low or high, not '" << quality << "'\n";
      return reportExit(2);
    }
    options.quality = quality;
  }
  if (const std::string script = queryValue("play"); !script.empty()) {
    if (!isScriptName(script)) return reportExit(refuseScript(script));
    options.script = scriptPath(script);
  }
  int status = 0;
  gPlay = WindowPlay::open(options, status);
  if (!gPlay) return reportExit(status);
  fitCanvas();
  inspectGame(gPlay.get());
  if (const std::optional<int> over = gPlay->start()) {
    inspectGame(nullptr);
    gPlay.reset();
    gSaves.afterFrame();  // what the script stored is kept too
    return reportExit(*over);
  }
  std::printf("curbside-web: playing\n");
  std::fflush(stdout);
  emscripten_set_main_loop(frame, 0, 0);
}

}  // namespace

}  // namespace curbside::web

int main() {
  using namespace curbside::web;
  if (const std::string script = queryValue("script"); !script.empty()) {
    reportExit(runScript(script));
    return 0;
  }
  gSaves.load(startGame);
  return 0;
}
