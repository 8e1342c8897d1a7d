// Physics on Bullet: rigid bodies, colliders, trigger and collision notifications, ray casts.
// Steps of 0.02 s of game time run inside the engine's frame; contacts collected during a
// step are delivered after it, once per contact that begins or ends, to both objects.
//
// Rules of contact:
// - a trigger meets a solid collider when at least one of the two is on a Rigidbody
//   (dynamic or kinematic); two triggers never meet. Enter and exit are both reported.
// - two solid colliders report collision enter when at least one is on a dynamic body.
// - a body's solid colliders (on its object and on descendants without a body of their
//   own) form one compound: contacts name the body's object.
// - a collider or body that is disabled, deactivated or destroyed just stops touching:
//   its pairs are forgotten without exit notifications.
// Moving an object by code moves its body at the next step or query (a teleport that keeps
// the velocity); a kinematic body moved that way pushes dynamic ones.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/component.h"

namespace curbside {

class Engine;

enum Constraints : unsigned {
  FreezeNone = 0,
  FreezePositionX = 1 << 0,
  FreezePositionY = 1 << 1,
  FreezePositionZ = 1 << 2,
  FreezeRotationX = 1 << 3,
  FreezeRotationY = 1 << 4,
  FreezeRotationZ = 1 << 5,
  FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
  FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
  FreezeAll = FreezePosition | FreezeRotation,
};

/// A dynamic or kinematic body on its object. Without one, colliders are static.
class Rigidbody : public Component {
  CURBSIDE_COMPONENT(Rigidbody)
 public:
  Rigidbody();
  ~Rigidbody() override;
  float mass = 1;  ///< kilograms
  /// Linear damping in the engine's usual sense: velocity × (1 − drag × dt) each step.
  float drag = 0;
  float angularDrag = 0.05f;
  bool useGravity = true;
  /// Meets the static world only: no other body and no trigger sees it (a replayed run's
  /// car). Read when the body enters the world.
  bool ghost = false;

  Vec3 velocity() const;
  void setVelocity(Vec3 v);
  Vec3 angularVelocity() const;
  void setAngularVelocity(Vec3 w);
  bool isKinematic() const { return kinematic_; }
  /// Kinematic bodies are moved only by code.
  void setKinematic(bool k);
  unsigned constraints() const { return constraints_; }
  /// Locks world axes of motion (Constraints flags); FreezeAll holds the body still.
  void setConstraints(unsigned c);
  void addForce(Vec3 force);  ///< newtons, world space, for the next step

  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void reflect(Reflector& r) override;

  struct Impl;
  Impl* impl() const { return impl_.get(); }

 private:
  bool kinematic_ = false;
  unsigned constraints_ = FreezeNone;
  std::unique_ptr<Impl> impl_;
};

enum class ColliderShape { Box, Sphere, Capsule, Mesh };

/// A collider: solid, or a trigger that reports enter and exit without pushing.
/// Its settings are read when it joins the world, and again each step while it is part of
/// a body; a collider of its own (a static one or a trigger) reads them again when its
/// object moves or when they are written through reflection. Game code sets them as it
/// builds the object.
class Collider : public Component {
  CURBSIDE_COMPONENT(Collider)
 public:
  Collider();
  ~Collider() override;
  ColliderShape shape = ColliderShape::Box;
  Vec3 size{1, 1, 1};    ///< box extents (full size); sphere/capsule use radius/height
  Vec3 center{0, 0, 0};  ///< offset in the object's space
  float radius = 0.5f;
  float height = 2;
  /// Mesh colliders: triangles in the object's space, three vertices each.
  std::vector<Vec3> meshTriangles;
  bool isTrigger = false;

  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;
  void reflect(Reflector& r) override;

  struct Impl;
  Impl* impl() const { return impl_.get(); }

 private:
  std::unique_ptr<Impl> impl_;
};

/// Convenience: a box collider, the kind cars and most zones use.
inline Collider& addBoxCollider(GameObject& o, Vec3 size, bool trigger = false,
                                Vec3 center = {0, 0, 0}) {
  auto& c = o.add<Collider>();
  c.shape = ColliderShape::Box;
  c.size = size;
  c.center = center;
  c.isTrigger = trigger;
  return c;
}

struct RaycastHit {
  GameObject* object = nullptr;
  Collider* collider = nullptr;
  Vec3 point{0, 0, 0};
  Vec3 normal{0, 1, 0};
  float distance = 0;
};

/// The scene's physics world (the engine's `physics()`).
class PhysicsSystem {
 public:
  virtual ~PhysicsSystem() = default;
  /// One simulation step of `dt` seconds, then contact delivery.
  virtual void step(float dt) = 0;
  /// First enabled collider hit along the ray, triggers included.
  virtual std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction,
                                            float maxDistance = 1e6f) const = 0;
  /// Every hit along the ray, nearest first.
  virtual std::vector<RaycastHit> raycastAll(Vec3 origin, Vec3 direction,
                                             float maxDistance = 1e6f) const = 0;
  /// An object the world watches has moved (the engine calls this; see
  /// GameObject::addMoveWatcher).
  virtual void objectMoved(GameObject& object) = 0;
  Vec3 gravity{0, -9.81f, 0};  ///< metres per second squared
};

}  // namespace curbside
