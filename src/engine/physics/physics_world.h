// Inside the physics back end: the Bullet world and the state that ties each Rigidbody and
// Collider to its Bullet objects. Included by physics*.cpp and the vehicle package only.
//
// Layout: a Rigidbody is one btRigidBody whose compound shape holds every solid collider
// on its object and on descendants without a body of their own; a body whose only collider
// sits on its own object, uncentred, collides as that bare shape. Every other collider
// (static ones, and every trigger) is a btCollisionObject of its own that follows its
// object: it rests in Bullet, which then leaves its bounds alone, and the world places it
// again only when its object moves (it watches the object). Each Bullet object's user
// pointer is its Proxy, which says whom to tell.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/physics.h"

namespace curbside {

namespace physics {

/// Collision groups. Triggers have groups of their own that wheel rays and pushing
/// contacts never test; static-static and trigger-trigger pairs are never made.
enum Group : int {
  kStatic = 1 << 0,
  kDynamic = 1 << 1,
  kKinematic = 1 << 2,
  kTrigger = 1 << 3,      // a trigger on no body: meets bodies only
  kBodyTrigger = 1 << 4,  // a trigger that rides on a body: meets static colliders too
  kGhost = 1 << 5,        // a ghost body: meets static colliders only
  kSolid = kStatic | kDynamic | kKinematic,
  kAll = kSolid | kTrigger | kBodyTrigger,
};
int maskFor(int group);

/// What a Bullet collision object stands for.
struct Proxy {
  uint64_t id = 0;                     // fresh each time it enters the world, 0 while out of it
  Ref<GameObject> object;              // told about its contacts
  Rigidbody::Impl* body = nullptr;     // set on a body's compound
  Collider::Impl* collider = nullptr;  // set on a collider of its own
  Rigidbody::Impl* rider = nullptr;    // the body it moves with; the two never meet
  bool trigger = false;
  bool dynamic = false;
};

inline btVector3 toBt(Vec3 v) { return {v.x, v.y, v.z}; }
inline Vec3 toVec(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion toBt(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline Quat toQuat(const btQuaternion& q) { return Quat{q.w(), q.x(), q.y(), q.z()}; }
inline btTransform toBt(Vec3 p, Quat q) { return btTransform(toBt(q), toBt(p)); }

/// The settings a collider's Bullet shape was built from; a change rebuilds it.
struct ShapeKey {
  ColliderShape shape = ColliderShape::Box;
  Vec3 size{0, 0, 0}, center{0, 0, 0}, scale{0, 0, 0};
  float radius = 0, height = 0;
  size_t vertices = 0;  // a mesh's vertex count; its contents are read when it is built
  bool trigger = false;
  bool convex = false;  // a mesh on a body collides as its convex hull
  bool operator==(const ShapeKey&) const = default;
};

/// Where the collider sits in the world: its object's transform with the centre applied.
btTransform colliderWorldTransform(const Collider& c);

/// Bullet's sequential impulse solver with its constraint rows done four lanes at a time,
/// to the same results (physics_solver.cpp).
class ContactSolver final : public btSequentialImpulseConstraintSolver {
 public:
  ContactSolver();
};

/// Bullet's world, less two kinds of work bodies here never need: predicting every body's
/// motion for continuous collision that none asks for (swept bounds, predictive contacts),
/// and splitting the bodies into islands so that resting islands can sleep, when no body
/// sleeps. Each runs as Bullet's own again once some body asks for continuous collision, or
/// once joints appear (physics_dynamics.cpp).
class DynamicsWorld final : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
  void solveConstraints(btContactSolverInfo& info) override;

 protected:
  void predictUnconstraintMotion(btScalar timeStep) override;
  void createPredictiveContacts(btScalar timeStep) override;
  void calculateSimulationIslands() override;

 private:
  bool swept() const;  // some body asks for continuous collision
  bool joined() const { return getNumConstraints() > 0; }
  btAlignedObjectArray<btCollisionObject*> bodies_;
  btAlignedObjectArray<btPersistentManifold*> manifolds_;
};

}  // namespace physics

class BulletWorld;

struct Rigidbody::Impl {
  explicit Impl(Rigidbody& self);
  ~Impl();
  Rigidbody& self;
  BulletWorld* world = nullptr;
  // Its colliders, and its inertia even when it collides as a bare shape.
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> body;
  std::vector<Collider::Impl*> colliders;   // the compound's children, in order
  std::vector<btActionInterface*> actions;  // run before each step while in the world
  physics::Proxy proxy;
  bool registered = false, inWorld = false, placed = false, rebuild = true;
  // Settings the Bullet body was last configured with.
  bool kinematic = false, gravity = true;
  unsigned constraints = FreezeNone;
  float mass = 0;
  // The object's world transform as physics last saw or wrote it; any other value means
  // code moved the object, and the body is teleported there.
  Vec3 lastPos{0, 0, 0};
  Quat lastRot{1, 0, 0, 0};
  Vec3 force{0, 0, 0};  // newtons gathered for the next step
};

struct Collider::Impl {
  explicit Impl(Collider& self);
  ~Impl();
  Collider& self;
  BulletWorld* world = nullptr;
  std::unique_ptr<btTriangleMesh> mesh;
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btCollisionObject> object;  // used while it is not part of a body
  Rigidbody::Impl* owner = nullptr;           // the body whose compound holds it
  physics::Proxy proxy;
  physics::ShapeKey key;
  bool registered = false, inWorld = false;
  bool watching = false;  // a collider of its own in the world: its object's moves are told
  bool queued = false;    // waiting in the world's list of colliders to place
  Vec3 lastPos{0, 0, 0};
  Quat lastRot{1, 0, 0, 0};
};

/// Builds the Bullet shape for a collider's current settings into `c.shape` (and `c.mesh`).
void buildShape(Collider::Impl& c, const physics::ShapeKey& key);

class BulletWorld final : public PhysicsSystem {
 public:
  BulletWorld();
  ~BulletWorld() override;

  void step(float dt) override;
  std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction, float maxDistance) const override;
  std::vector<RaycastHit> raycastAll(Vec3 origin, Vec3 direction, float maxDistance) const override;
  void objectMoved(GameObject& object) override;

  // Membership, called from the components' lifecycle (never during a step).
  void addBody(Rigidbody::Impl& b);
  void removeBody(Rigidbody::Impl& b);
  void addCollider(Collider::Impl& c);
  void removeCollider(Collider::Impl& c);
  /// Has the collider's settings, scale and place looked at in the next sync.
  void queuePlacing(Collider::Impl& c);
  /// An action (the raycast vehicle) that runs before each step while `b` is in the world
  /// and dynamic.
  static void attachAction(Rigidbody::Impl& b, btActionInterface& action);
  static void detachAction(Rigidbody::Impl& b, btActionInterface& action);

  /// Brings Bullet up to date with the scene: membership, shapes, body settings and
  /// transforms moved by code. Runs before every step and every query.
  void sync();
  /// Bullet's world, made when it is first needed.
  btDiscreteDynamicsWorld& dynamics();
  /// True while Bullet is stepping: nothing may change the world then.
  bool locked() const { return locked_; }

 private:
  enum class ContactKind { TriggerEnter, TriggerExit, CollisionEnter };
  struct Pair {
    Ref<GameObject> a, b;
    bool trigger = false;
  };
  struct Event {
    ContactKind kind;
    Ref<GameObject> a, b;
  };
  using PairKey = std::pair<uint64_t, uint64_t>;
  /// Touching pairs, sorted by key: buffers kept across steps so a step does not allocate.
  using PairList = std::vector<std::pair<PairKey, Pair>>;

  bool refreshShape(Collider::Impl& c, Vec3 scale);
  void detachFromOwner(Collider::Impl& c);
  void findRiders();
  void assignOwners();
  void configureBody(Rigidbody::Impl& b);
  void rebuildCompound(Rigidbody::Impl& b);
  void placeQueued();
  void placeCollider(Collider::Impl& c);
  void followObject(Rigidbody::Impl& b);
  void takeOutOfWorld(Collider::Impl& c, bool keepId);
  void takeOutOfWorld(Rigidbody::Impl& b, bool keepId);
  void dropPairs(uint64_t id);
  void runActions(float dt);
  void applyForcesAndDrag(float dt);
  void writeBack();
  void collectContacts();
  void deliver();
  void tell(GameObject& self, GameObject& other, ContactKind kind);
  std::vector<RaycastHit> cast(Vec3 origin, Vec3 direction, float maxDistance) const;
  void makeWorld();

  // Bullet's world and its parts, made when the first body or collider joins (most of a
  // launch's first frames have none, and Bullet lays out its pools when it is made).
  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btBroadphaseInterface> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;

  std::vector<Rigidbody::Impl*> bodies_;  // registered, in registration order
  std::vector<Collider::Impl*> colliders_;
  std::vector<Collider::Impl*> toPlace_;        // new, rebuilt or moved colliders of their own
  std::vector<Rigidbody::Impl*> actionBodies_;  // bodies with actions, as of the last sync
  PairList contacts_;                           // pairs touching after the last step
  PairList now_;                                // pairs touching in this step, being gathered
  // The keys of the last step's touching pairs in the order Bullet gave them; unknown
  // after pairs were dropped.
  std::vector<PairKey> lastTouching_;
  bool lastTouchingKnown_ = false;
  std::vector<Event> events_;
  std::vector<Ref<Component>> audience_;  // components being told of a contact
  // Steps taken before the world was made, and the length of the last one.
  int64_t stepsBeforeWorld_ = 0;
  float lastStep_ = 0;
  uint64_t nextId_ = 1;
  Vec3 appliedGravity_{0, 0, 0};
  bool dirty_ = true;  // membership changed: owners and compounds need a look
  bool locked_ = false;
};

/// The engine's Bullet world, or null when it runs without physics.
BulletWorld* bulletWorld(Engine& engine);

}  // namespace curbside
