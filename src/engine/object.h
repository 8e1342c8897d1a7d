// Scene objects: name, tag, active flag, parent and ordered children, a transform and
// components. Objects are owned by their parent, or by the engine when they are roots.
#pragma once

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "base/math.h"
#include "engine/handle.h"

namespace curbside {

class Component;
class Engine;
class GameObject;

/// One part of an object's local transform (position, rotation or scale). It reads as the
/// value; writing it tells its object, which then derives its world transform afresh and
/// lets whoever follows it (the physics world) know it moved.
template <class T>
class TransformPart {
 public:
  TransformPart(GameObject& owner, T value) : value_(value), owner_(&owner) {}
  TransformPart(const TransformPart&) = delete;
  operator const T&() const { return value_; }  // NOLINT: implicit on purpose, like the value
  const T& get() const { return value_; }
  TransformPart& operator=(const T& v);
  TransformPart& operator=(const TransformPart& other) { return *this = other.value_; }
  TransformPart& operator+=(const T& v) { return *this = value_ + v; }

 private:
  T value_;
  GameObject* owner_;
};

class GameObject final : public Entity {
 public:
  std::string name;
  std::string tag = "Untagged";

  Engine& engine() const { return *engine_; }

  // Activation.
  bool activeSelf() const { return activeSelf_; }
  /// Active in the hierarchy: this object and every ancestor are active.
  bool activeInHierarchy() const { return activeInHierarchy_; }
  /// Sets the object's own flag; components are told when the hierarchy state changes.
  void setActive(bool active);
  bool destroyed() const { return destroyed_; }

  // Hierarchy.
  GameObject* parent() const { return parent_; }
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
  GameObject* child(size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
  size_t childCount() const { return children_.size(); }
  /// First child with that name (any activation), or null.
  GameObject* findChild(std::string_view childName) const;
  /// Path from the scene root, names joined by '/'.
  std::string path() const;

  // Transform. Local values are relative to the parent; world values are derived, and kept
  // until a local value of the object or of an ancestor changes.
  TransformPart<Vec3> localPosition{*this, {0, 0, 0}};
  TransformPart<Quat> localRotation{*this, {1, 0, 0, 0}};
  TransformPart<Vec3> localScale{*this, {1, 1, 1}};
  Vec3 position() const { return world().position; }
  Quat rotation() const { return world().rotation; }
  Vec3 lossyScale() const { return world().scale; }
  void setPosition(Vec3 world);
  void setRotation(Quat world);
  void setPositionAndRotation(Vec3 world, Quat rot) { setPosition(world), setRotation(rot); }
  Vec3 forward() const { return rotation() * kForward; }
  Vec3 right() const { return rotation() * kRight; }
  Vec3 up() const { return rotation() * kUp; }
  /// Euler angles in degrees of the world rotation and of the local rotation.
  Vec3 eulerAngles() const { return toEulerDeg(rotation()); }
  Vec3 localEulerAngles() const { return toEulerDeg(localRotation.get()); }
  void setLocalEulerAngles(Vec3 e) { localRotation = eulerDeg(e); }
  /// Turns about a world axis through a world point (position and rotation), degrees.
  void rotateAround(Vec3 point, Vec3 axis, float degrees);
  /// Turns about an axis: in world space, or in the object's own space when `local`.
  void rotate(Vec3 axis, float degrees, bool local = true);
  /// Turns so that forward points at `target`, with world up as up.
  void lookAt(Vec3 target);

  // Components.
  /// Adds a component; its lifecycle begins as the object's does (see Engine).
  template <class T, class... Args>
  T& add(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    attach(std::move(c));
    return ref;
  }
  /// First component of class T (or derived), or null.
  template <class T>
  T* get() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  /// First T on this object or its descendants, depth first.
  template <class T>
  T* getInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* t = get<T>()) return t;
    for (auto& ch : children_)
      if (auto* t = ch->getInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  /// Removes a component for good at the end of the frame.
  void removeComponent(Component& c);

  /// Something follows this object's world transform (the physics world, for a collider it
  /// keeps at rest): while any does, the engine is told each time the object moves.
  void addMoveWatcher() { ++moveWatchers_; }
  void removeMoveWatcher() { --moveWatchers_; }

  ~GameObject() override;

 private:
  friend class Engine;
  friend class Component;
  template <class T>
  friend class TransformPart;
  struct World {
    Vec3 position{0, 0, 0};
    Quat rotation{1, 0, 0, 0};
    Vec3 scale{1, 1, 1};
  };
  explicit GameObject(Engine& engine, std::string name);
  void attach(std::unique_ptr<Component> c);
  const World& world() const {
    if (worldStale_) deriveWorld();
    return world_;
  }
  void deriveWorld() const;
  /// This object's own flag or an ancestor's changed: derives the hierarchy flag anew.
  void deriveActive();
  /// A local value of this object or of an ancestor changed.
  void moved();

  Engine* engine_;
  GameObject* parent_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;  // kept up to date by setActive and by the parent
  bool destroyed_ = false;
  bool built_ = false;  // lifecycle has begun (false while a build is in progress)
  bool kept_ = false;   // survives scene loads
  // Stale implies every descendant is stale too, so marking stops at a stale object.
  mutable bool worldStale_ = true;
  mutable World world_;
  int moveWatchers_ = 0;
};

template <class T>
TransformPart<T>& TransformPart<T>::operator=(const T& v) {
  // Compared bit for bit: writing the very same value moves nothing, while -0 for 0 (or a
  // NaN) is a change like any other.
  if (std::memcmp(&v, &value_, sizeof(T)) == 0) return *this;
  value_ = v;
  owner_->moved();
  return *this;
}

}  // namespace curbside
