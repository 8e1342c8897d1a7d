// Components: behaviour attached to a GameObject. The engine calls the lifecycle hooks
// (see engine.h for their order); scheduling helpers count game time.
#pragma once

#include <string>
#include <string_view>

#include "engine/handle.h"
#include "engine/object.h"
#include "engine/reflect.h"
#include "engine/routine.h"

namespace curbside {

class Engine;

/// Declares a component's class name, used by lookups by name, the runner and scene data.
#define CURBSIDE_COMPONENT(Name)                   \
 public:                                           \
  static constexpr const char* kClassName = #Name; \
  const char* className() const override { return kClassName; }

/// A drag on a screen element, in pixels.
struct PointerEvent {
  Vec2 position{0, 0};
  Vec2 delta{0, 0};
};

class Component : public Entity {
 public:
  Component() = default;
  ~Component() override;

  virtual const char* className() const = 0;
  /// Lists editor fields and public operations (see reflect.h).
  virtual void reflect(Reflector& r) { (void)r; }

  GameObject& gameObject() const { return *object_; }
  Engine& engine() const;
  bool enabled() const { return enabled_; }
  void setEnabled(bool e);
  /// Enabled and its object active in the hierarchy: the only state in which hooks run.
  bool isActiveAndEnabled() const;
  bool destroyed() const { return destroyed_; }

  template <class T>
  T* getComponent() const {
    return object_->get<T>();
  }
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const {
    return object_->getInChildren<T>(includeInactive);
  }

  // Lifecycle hooks.
  virtual void awake() {}      ///< once, the first time its object is active in the hierarchy
  virtual void onEnable() {}   ///< after awake, and each time it becomes active or enabled again
  virtual void onDisable() {}  ///< when it stops being active and enabled; also on destroy
  virtual void start() {}      ///< once, before its first frame update
  virtual void update() {}
  virtual void lateUpdate() {}
  virtual void fixedUpdate() {}  ///< each physics step, before the simulation step
  virtual void onTriggerEnter(GameObject& other) { (void)other; }
  virtual void onTriggerExit(GameObject& other) { (void)other; }
  virtual void onCollisionEnter(GameObject& other) { (void)other; }
  virtual void onDestroy() {}
  // Screen-element pointer events (the window's event system or the runner's `drag`).
  virtual void onDrag(const PointerEvent& e) { (void)e; }
  virtual void onEndDrag(const PointerEvent& e) { (void)e; }

  // Scheduling, all in game time (frozen while the time scale is 0).
  /// Calls the public operation `op` (no arguments) after `delay` seconds.
  void invoke(std::string_view op, float delay);
  /// Calls `op` after `first` seconds, then every `period`; a period below the frame time
  /// runs once per frame.
  void invokeRepeating(std::string_view op, float first, float period);
  /// Cancels every pending call of this component, or those of one operation.
  void cancelInvoke();
  void cancelInvoke(std::string_view op);
  bool isInvoking(std::string_view op) const;
  /// Starts a routine; it runs at once up to its first wait.
  void startRoutine(Routine r);
  void stopAllRoutines();

 private:
  friend class Engine;
  friend class GameObject;
  GameObject* object_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledNotified_ = false;  // onEnable delivered without a matching onDisable
  bool destroyed_ = false;
};

}  // namespace curbside
