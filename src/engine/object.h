// Scene objects: name, tag, active flag, parent and ordered children, a transform and
// components. Objects are owned by their parent, or by the engine when they are roots.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/math.h"
#include "engine/handle.h"

namespace curbside {

class Component;
class Engine;

class GameObject final : public Entity {
 public:
  std::string name;
  std::string tag = "Untagged";

  Engine& engine() const { return *engine_; }

  // Activation.
  bool activeSelf() const { return activeSelf_; }
  /// Active in the hierarchy: this object and every ancestor are active.
  bool activeInHierarchy() const;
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

  // Transform. Local values are relative to the parent; world values are derived.
  Vec3 localPosition{0, 0, 0};
  Quat localRotation{1, 0, 0, 0};
  Vec3 localScale{1, 1, 1};
  Vec3 position() const;
  Quat rotation() const;
  Vec3 lossyScale() const;
  void setPosition(Vec3 world);
  void setRotation(Quat world);
  void setPositionAndRotation(Vec3 world, Quat rot) { setPosition(world), setRotation(rot); }
  Vec3 forward() const { return rotation() * kForward; }
  Vec3 right() const { return rotation() * kRight; }
  Vec3 up() const { return rotation() * kUp; }
  /// Euler angles in degrees of the world rotation and of the local rotation.
  Vec3 eulerAngles() const { return toEulerDeg(rotation()); }
  Vec3 localEulerAngles() const { return toEulerDeg(localRotation); }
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

  ~GameObject() override;

 private:
  friend class Engine;
  friend class Component;
  explicit GameObject(Engine& engine, std::string name);
  void attach(std::unique_ptr<Component> c);

  Engine* engine_;
  GameObject* parent_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool destroyed_ = false;
  bool built_ = false;  // lifecycle has begun (false while a build is in progress)
  bool kept_ = false;   // survives scene loads
};

}  // namespace curbside
