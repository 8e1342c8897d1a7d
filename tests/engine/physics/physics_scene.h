// A small physics scene for tests: boxes, bodies, and a log of the contacts each object hears.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/physics.h"
#include "engine/physics/bullet_physics.h"

namespace curbside::testing {

inline constexpr float kFrame = 1.0f / 60.0f;

/// Writes every contact its object hears about to a log that outlives the object.
struct Recorder : Component {
  CURBSIDE_COMPONENT(Recorder)
  std::vector<std::string>* log = nullptr;
  std::function<void(GameObject&)> onEnter;
  void onTriggerEnter(GameObject& o) override {
    note("enter:" + o.name);
    if (onEnter) onEnter(o);
  }
  void onTriggerExit(GameObject& o) override { note("exit:" + o.name); }
  void onCollisionEnter(GameObject& o) override { note("hit:" + o.tag); }
  void note(const std::string& what) { log->push_back(gameObject().name + " " + what); }
};

struct PhysicsScene : ::testing::Test {
  std::unique_ptr<PrefBackend> store = makeMemoryPrefs();
  Engine engine{*store, makeBulletPhysics};
  std::vector<std::string> log;

  void record(GameObject& o) { o.add<Recorder>().log = &log; }
  /// What `name` heard, in order.
  std::vector<std::string> heardBy(const std::string& name) const {
    std::vector<std::string> out;
    for (const std::string& line : log)
      if (line.rfind(name + " ", 0) == 0) out.push_back(line.substr(name.size() + 1));
    return out;
  }

  void run(float seconds) {
    for (int i = 0, n = static_cast<int>(std::lround(seconds / kFrame)); i < n; ++i)
      engine.frame(kFrame);
  }
  GameObject& box(const std::string& name, Vec3 at, Vec3 size, bool trigger = false) {
    GameObject& o = engine.createObject(name);
    o.localPosition = at;
    addBoxCollider(o, size, trigger);
    return o;
  }
  Rigidbody& body(GameObject& o, bool gravity = true) {
    auto& rb = o.add<Rigidbody>();
    rb.useGravity = gravity;
    return rb;
  }
};

}  // namespace curbside::testing
