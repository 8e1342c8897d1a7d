// The window a window benchmark draws into: 1280×720, vsync off (the work of a frame, not
// the display's refresh). Null, with the case skipped and why, when there is no display or
// the window cannot open.
#pragma once

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "render/front_end.h"

namespace curbside {

inline std::unique_ptr<render::Window> openBenchWindow(benchmark::State& state,
                                                       render::Quality quality) {
  if (std::string problem = render::displayProblem(); !problem.empty()) {
    state.SkipWithError(problem.c_str());
    return nullptr;
  }
  try {
    auto window = std::make_unique<render::Window>(1280, 720, "Curbside bench",
                                                   render::knobsFor(quality).msaaSamples);
    window->setVsync(false);
    return window;
  } catch (const render::WindowError& e) {
    state.SkipWithError(e.what());
    return nullptr;
  }
}

}  // namespace curbside
