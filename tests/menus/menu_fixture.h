// A bare engine on an in-memory store, with its trace recorded, for the menu components.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/physics/bullet_physics.h"
#include "storage/prefs.h"

namespace curbside::testing {

struct TraceEntry {
  std::string kind, text;
};

class MenuFixture : public ::testing::Test {
 protected:
  MenuFixture() {
    engine.trace = [this](std::string_view kind, std::string_view text) {
      trace.push_back({std::string(kind), std::string(text)});
    };
  }

  /// Objects made inside are begun together, as a scene build does.
  void build(const std::function<void()>& fn) { engine.build(fn); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.frame(kFrame);
  }
  /// Runs frames for `s` seconds of real time.
  void seconds(double s) { frames(static_cast<int>(s / kFrame + 0.5)); }

  Prefs& prefs() { return engine.prefs(); }
  int logCount(const std::string& text) const {
    int n = 0;
    for (auto& t : trace) n += t.kind == "log" && t.text == text;
    return n;
  }
  std::vector<std::string> traced(const std::string& kind) const {
    std::vector<std::string> out;
    for (auto& t : trace)
      if (t.kind == kind) out.push_back(t.text);
    return out;
  }

  static constexpr float kFrame = 1.0f / 60;
  std::unique_ptr<PrefBackend> store = makeMemoryPrefs();
  Engine engine{*store, makeBulletPhysics};
  std::vector<TraceEntry> trace;
};

}  // namespace curbside::testing
