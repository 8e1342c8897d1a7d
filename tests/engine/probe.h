// A probe component that records the lifecycle hooks it gets, for order tests.
#pragma once

#include <string>
#include <vector>

#include "engine/engine.h"

namespace curbside::testing {

// A function-local static, created on first use and shared by the whole process, so lines from
// earlier tests remain until someone clears them.
inline std::vector<std::string>& probeLog() {
  static std::vector<std::string> log;
  return log;
}

class Probe : public Component {
  CURBSIDE_COMPONENT(Probe)
 public:
  // Prefixes each logged line, as in "a:started", which shows how the hooks of several probes
  // interleave.
  std::string id;
  int ticks = 0;
  explicit Probe(std::string id_ = "") : id(std::move(id_)) {}
  void awake() override { record("created"); }
  void onEnable() override { record("enabled"); }
  void onDisable() override { record("disabled"); }
  void start() override { record("started"); }
  void update() override { record("frame"); }
  void onDestroy() override { record("destroyed"); }
  void Tick() { ++ticks; }
  // Offers one field and one operation to code that works through reflection.
  void reflect(Reflector& r) override {
    r.field("ticks", ticks);
    r.op("Tick", this, &Probe::Tick);
  }

 private:
  void record(const char* what) { probeLog().push_back(id + ":" + what); }
};

}  // namespace curbside::testing
