// The Bullet world: membership, the sync that brings Bullet up to date with the scene, and
// the step (contacts after it: physics_contacts.cpp).
#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cassert>

#include "engine/engine.h"

namespace curbside {

using namespace physics;

namespace {
constexpr size_t kPairsReserved = 256;

// Bullet lays out its contact pools when the world is made, and its default of 4096 pairs
// touches 3.6 MB: three milliseconds of every launch. A level keeps under ten pairs at once;
// a scene with more (the physics benchmark's 200 boxes) takes the pairs past the pool from
// the heap, once, as they form.
btDefaultCollisionConstructionInfo collisionPools() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 64;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 64;
  return info;
}
}  // namespace

int physics::maskFor(int group) {
  switch (group) {
    case kStatic:
      return kDynamic | kBodyTrigger | kGhost;
    case kDynamic:
      return kAll;
    case kKinematic:
      return kDynamic | kTrigger | kBodyTrigger;
    case kTrigger:
      return kDynamic | kKinematic;
    case kBodyTrigger:
      return kSolid;
    case kGhost:
      return kStatic;
    default:
      return 0;
  }
}

btTransform physics::colliderWorldTransform(const Collider& c) {
  const GameObject& o = c.gameObject();
  Quat rot = o.rotation();
  return toBt(o.position() + rot * (c.center * o.lossyScale()), rot);
}

BulletWorld::BulletWorld() = default;

void BulletWorld::makeWorld() {
  // A level's worth, so that the first contacts of a drive do not allocate in its frames.
  for (PairList* list : {&contacts_, &now_}) list->reserve(kPairsReserved);
  lastTouching_.reserve(kPairsReserved);
  events_.reserve(kPairsReserved);
  audience_.reserve(kPairsReserved);
  config_ = std::make_unique<btDefaultCollisionConfiguration>(collisionPools());
  dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
  broadphase_ = std::make_unique<btDbvtBroadphase>();
  solver_ = std::make_unique<ContactSolver>();
  world_ = std::make_unique<DynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                           config_.get());
  // Triggers riding on a body meet static colliders; that pair is wanted, not a mistake.
  dispatcher_->setDispatcherFlags(dispatcher_->getDispatcherFlags() |
                                  btCollisionDispatcher::CD_STATIC_STATIC_REPORTED);
  world_->setGravity(toBt(gravity));
  appliedGravity_ = gravity;
  // Bounds of resting objects stay as they were placed; the rest are refreshed each step.
  world_->setForceUpdateAllAabbs(false);
  // The steps of the empty world before: each left Bullet's broadphase a little further on
  // (its clean-up flag drops, its stage counter turns, two stages in all), which decides
  // when pairs are looked at again. One or two empty steps leave it as any number of the
  // same parity would, so bodies meet as in a world made at the start.
  if (stepsBeforeWorld_ > 0)
    for (int64_t i = 0, n = 2 - stepsBeforeWorld_ % 2; i < n; ++i)
      world_->stepSimulation(lastStep_, 0, lastStep_);
}

btDiscreteDynamicsWorld& BulletWorld::dynamics() {
  if (!world_) makeWorld();
  return *world_;
}

BulletWorld::~BulletWorld() {
  // Components may outlive the world at teardown: cut them loose first.
  for (Rigidbody::Impl* b : std::vector(bodies_)) removeBody(*b);
  for (Collider::Impl* c : std::vector(colliders_)) removeCollider(*c);
}

// ---------------------------------------------------------------- membership

void BulletWorld::addBody(Rigidbody::Impl& b) {
  assert(!locked_);
  if (b.registered) return;
  b.registered = true;
  b.world = this;
  b.placed = false;
  b.rebuild = true;
  b.proxy.object = &b.self.gameObject();
  bodies_.push_back(&b);
  dirty_ = true;
}

void BulletWorld::removeBody(Rigidbody::Impl& b) {
  assert(!locked_);
  if (!b.registered) return;
  takeOutOfWorld(b, false);
  b.body->setCollisionShape(b.compound.get());  // a bare shape may go with its collider
  while (b.compound->getNumChildShapes() > 0) b.compound->removeChildShapeByIndex(0);
  for (Collider::Impl* c : b.colliders) c->owner = nullptr;
  for (Collider::Impl* c : colliders_)
    if (c->proxy.rider == &b) c->proxy.rider = nullptr;
  b.colliders.clear();
  b.registered = false;
  std::erase(bodies_, &b);
  dirty_ = true;
}

void BulletWorld::addCollider(Collider::Impl& c) {
  assert(!locked_);
  if (c.registered) return;
  c.registered = true;
  c.world = this;
  c.proxy.object = &c.self.gameObject();
  colliders_.push_back(&c);
  queuePlacing(c);
  dirty_ = true;
}

void BulletWorld::removeCollider(Collider::Impl& c) {
  assert(!locked_);
  if (!c.registered) return;
  if (Rigidbody::Impl* owner = c.owner) {
    detachFromOwner(c);
    // The body no longer touches anything through this collider; rather than guess which
    // of its pairs that was, it forgets them all.
    dropPairs(owner->proxy.id);
  }
  takeOutOfWorld(c, false);
  c.registered = false;
  std::erase(colliders_, &c);
  if (c.queued) std::erase(toPlace_, &c);
  c.queued = false;
  dirty_ = true;
}

void BulletWorld::detachFromOwner(Collider::Impl& c) {
  Rigidbody::Impl& owner = *c.owner;
  if (owner.body->getCollisionShape() == c.shape.get()) {
    // The body collides as this very shape, and Bullet keeps state per shape in the body's
    // pairs: out of the world before the shape changes under it.
    takeOutOfWorld(owner, true);
    owner.body->setCollisionShape(owner.compound.get());
  }
  owner.compound->removeChildShape(c.shape.get());
  std::erase(owner.colliders, &c);
  owner.rebuild = true;
  c.owner = nullptr;
}

void BulletWorld::attachAction(Rigidbody::Impl& b, btActionInterface& action) {
  if (std::find(b.actions.begin(), b.actions.end(), &action) == b.actions.end())
    b.actions.push_back(&action);
}

void BulletWorld::detachAction(Rigidbody::Impl& b, btActionInterface& action) {
  std::erase(b.actions, &action);
}

void BulletWorld::takeOutOfWorld(Rigidbody::Impl& b, bool keepId) {
  if (!b.inWorld) return;
  world_->removeRigidBody(b.body.get());
  b.inWorld = false;
  if (!keepId) {
    dropPairs(b.proxy.id);
    b.proxy.id = 0;
  }
}

void BulletWorld::takeOutOfWorld(Collider::Impl& c, bool keepId) {
  if (!c.inWorld) return;
  world_->removeCollisionObject(c.object.get());
  c.inWorld = false;
  if (c.watching) c.self.gameObject().removeMoveWatcher();
  c.watching = false;
  if (!keepId) {
    dropPairs(c.proxy.id);
    c.proxy.id = 0;
  }
}

void BulletWorld::dropPairs(uint64_t id) {
  if (id == 0) return;
  lastTouchingKnown_ = false;
  std::erase_if(contacts_,
                [id](const auto& kv) { return kv.first.first == id || kv.first.second == id; });
}

// ---------------------------------------------------------------- sync

namespace {
Rigidbody::Impl* bodyAbove(const GameObject& o) {
  for (const GameObject* p = &o; p; p = p->parent())
    if (auto* rb = p->get<Rigidbody>(); rb && rb->impl()->registered) return rb->impl();
  return nullptr;
}
}  // namespace

void BulletWorld::sync() {
  assert(!locked_);
  if (!world_) {
    if (bodies_.empty() && colliders_.empty()) return;  // nothing for Bullet to hold yet
    makeWorld();
  }
  if (gravity != appliedGravity_) {
    world_->setGravity(toBt(gravity));
    appliedGravity_ = gravity;
  }
  if (dirty_) findRiders();
  // Settings and scale: of the colliders queued (new, moved, or written through reflection)
  // and of the bodies' colliders. Resting ones are not looked at until they are queued.
  for (Collider::Impl* c : toPlace_) refreshShape(*c, c->self.gameObject().lossyScale());
  for (Rigidbody::Impl* b : bodies_)
    for (size_t i = 0; i < b->colliders.size();) {
      Collider::Impl& c = *b->colliders[i];
      if (refreshShape(c, c.self.gameObject().lossyScale()))
        queuePlacing(c);  // it has left the body's list, and may be a collider of its own now
      else
        ++i;
    }
  if (dirty_) assignOwners();
  actionBodies_.clear();
  for (Rigidbody::Impl* b : bodies_) {
    configureBody(*b);
    followObject(*b);
    if (!b->actions.empty()) actionBodies_.push_back(b);
  }
  placeQueued();
}

bool BulletWorld::refreshShape(Collider::Impl& c, Vec3 scale) {
  const Collider& s = c.self;
  bool mesh = s.shape == ColliderShape::Mesh;
  ShapeKey key{s.shape,
               s.size,
               s.center,
               scale,
               s.radius,
               s.height,
               mesh ? s.meshTriangles.size() : 0,
               s.isTrigger,
               mesh && c.proxy.rider != nullptr};
  if (c.shape && key == c.key) return false;
  bool triggerChanged = c.shape && key.trigger != c.key.trigger;
  if (c.owner) {
    detachFromOwner(c);
    dirty_ = true;
  }
  takeOutOfWorld(c, !triggerChanged);
  buildShape(c, key);
  c.key = key;
  if (triggerChanged) dirty_ = true;
  return true;
}

void BulletWorld::findRiders() {
  for (Collider::Impl* c : colliders_) c->proxy.rider = bodyAbove(c->self.gameObject());
}

void BulletWorld::assignOwners() {
  for (Collider::Impl* c : colliders_) {
    Rigidbody::Impl* owner = c->key.trigger ? nullptr : c->proxy.rider;
    if (owner == c->owner) continue;
    if (c->owner) detachFromOwner(*c);
    if (owner) takeOutOfWorld(*c, false);
    c->owner = owner;
  }
  for (Rigidbody::Impl* b : bodies_) {
    std::vector<Collider::Impl*> mine;
    for (Collider::Impl* c : colliders_)
      if (c->owner == b) mine.push_back(c);
    if (mine != b->colliders) {
      b->colliders = std::move(mine);
      b->rebuild = true;
    }
  }
  // Colliders a body let go of are colliders of their own now.
  for (Collider::Impl* c : colliders_)
    if (!c->owner && !c->inWorld) queuePlacing(*c);
  dirty_ = false;
}

void BulletWorld::configureBody(Rigidbody::Impl& b) {
  const Rigidbody& rb = b.self;
  bool same = b.kinematic == rb.isKinematic() && b.constraints == rb.constraints() &&
              b.mass == rb.mass && b.gravity == rb.useGravity;
  if (same && !b.rebuild && b.inWorld) return;
  takeOutOfWorld(b, true);
  if (b.rebuild) rebuildCompound(b);
  b.rebuild = false;
  b.kinematic = rb.isKinematic();
  b.constraints = rb.constraints();
  b.mass = rb.mass;
  b.gravity = rb.useGravity;

  btRigidBody& body = *b.body;
  int flags = body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
  if (b.kinematic) {
    body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    body.setMassProps(0, btVector3(0, 0, 0));
  } else {
    body.setCollisionFlags(flags);
    float mass = std::max(b.mass, 1e-3f);
    btVector3 inertia(0, 0, 0);
    if (b.compound->getNumChildShapes() > 0)
      b.compound->calculateLocalInertia(mass, inertia);
    else
      inertia.setValue(0.1f * mass, 0.1f * mass, 0.1f * mass);  // a point-like body
    body.setMassProps(mass, inertia);
    // A body as hard to turn about every axis (a cube, a ball) feels no gyroscopic torque:
    // ω × Iω is zero. Bullet would still work it out, every step, to rounding noise.
    bool even = inertia.x() == inertia.y() && inertia.y() == inertia.z();
    int gyro = BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY;
    body.setFlags(even ? body.getFlags() & ~gyro : body.getFlags() | gyro);
  }
  body.updateInertiaTensor();
  unsigned c = b.constraints;
  body.setLinearFactor(btVector3(c & FreezePositionX ? 0 : 1, c & FreezePositionY ? 0 : 1,
                                 c & FreezePositionZ ? 0 : 1));
  body.setAngularFactor(btVector3(c & FreezeRotationX ? 0 : 1, c & FreezeRotationY ? 0 : 1,
                                  c & FreezeRotationZ ? 0 : 1));
  if (b.gravity) {
    body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
  } else {
    body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(btVector3(0, 0, 0));
  }
  if (!b.placed) {
    GameObject& o = b.self.gameObject();
    b.lastPos = o.position();
    b.lastRot = o.rotation();
    btTransform t = toBt(b.lastPos, b.lastRot);
    body.setWorldTransform(t);
    body.setInterpolationWorldTransform(t);
    b.placed = true;
  }
  int group = b.self.ghost ? kGhost : b.kinematic ? kKinematic : kDynamic;
  world_->addRigidBody(&body, group, maskFor(group));
  b.inWorld = true;
  if (b.proxy.id == 0) b.proxy.id = nextId_++;
  b.proxy.dynamic = !b.kinematic;
}

void BulletWorld::rebuildCompound(Rigidbody::Impl& b) {
  auto fresh = std::make_unique<btCompoundShape>(true, static_cast<int>(b.colliders.size()));
  GameObject& o = b.self.gameObject();
  btTransform toBody = toBt(o.position(), o.rotation()).inverse();
  for (Collider::Impl* c : b.colliders)
    fresh->addChildShape(toBody * colliderWorldTransform(c->self), c->shape.get());
  btCollisionShape* shape = fresh.get();
  // A lone collider where the body is collides as itself: a compound of one child costs
  // Bullet a tree and a child algorithm per pair for nothing. The compound still gives the
  // inertia, so the body moves as before.
  if (b.colliders.size() == 1) {
    const Collider& lone = b.colliders.front()->self;
    if (&lone.gameObject() == &o && lone.center == Vec3(0))
      shape = b.colliders.front()->shape.get();
  }
  b.body->setCollisionShape(shape);
  b.compound = std::move(fresh);
}

void BulletWorld::queuePlacing(Collider::Impl& c) {
  if (c.queued) return;
  c.queued = true;
  toPlace_.push_back(&c);
}

void BulletWorld::placeQueued() {
  for (Collider::Impl* c : toPlace_) {
    c->queued = false;
    if (!c->owner) placeCollider(*c);
  }
  toPlace_.clear();
}

void BulletWorld::objectMoved(GameObject& object) {
  for (auto& comp : object.components())
    if (auto* collider = dynamic_cast<Collider*>(comp.get());
        collider && collider->impl()->watching)
      queuePlacing(*collider->impl());
}

void BulletWorld::placeCollider(Collider::Impl& c) {
  GameObject& o = c.self.gameObject();
  Vec3 pos = o.position();
  Quat rot = o.rotation();
  if (!c.object) {
    c.object = std::make_unique<btCollisionObject>();
    c.object->setUserPointer(&c.proxy);
  }
  if (!c.inWorld) {
    btCollisionObject& obj = *c.object;
    bool trigger = c.key.trigger;
    int group = trigger ? (c.proxy.rider ? kBodyTrigger : kTrigger) : kStatic;
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    obj.setCollisionFlags(flags);
    obj.setCollisionShape(c.shape.get());
    obj.setWorldTransform(colliderWorldTransform(c.self));
    // At rest, Bullet neither refreshes its bounds nor pairs it with another resting
    // object; a trigger riding a body must meet static colliders, so it stays awake.
    obj.forceActivationState(group == kBodyTrigger ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    world_->addCollisionObject(&obj, group, maskFor(group));
    c.inWorld = true;
    if (c.proxy.id == 0) c.proxy.id = nextId_++;
    c.proxy.trigger = trigger;
    c.proxy.dynamic = false;
    o.addMoveWatcher();
    c.watching = true;
  } else if (pos == c.lastPos && rot == c.lastRot) {
    return;
  } else {
    c.object->setWorldTransform(colliderWorldTransform(c.self));
    world_->updateSingleAabb(c.object.get());
  }
  c.lastPos = pos;
  c.lastRot = rot;
}

void BulletWorld::followObject(Rigidbody::Impl& b) {
  GameObject& o = b.self.gameObject();
  Vec3 pos = o.position();
  Quat rot = o.rotation();
  if (pos == b.lastPos && rot == b.lastRot) return;
  // Code moved the object (a reset, a respawn, a kinematic mover): the body follows.
  btTransform t = toBt(pos, rot);
  b.body->setWorldTransform(t);
  // A kinematic body keeps its previous transform for interpolation, so Bullet derives the
  // velocity it pushes others with; a dynamic body is teleported outright.
  if (!b.kinematic) b.body->setInterpolationWorldTransform(t);
  if (b.inWorld) world_->updateSingleAabb(b.body.get());
  b.lastPos = pos;
  b.lastRot = rot;
}

// ---------------------------------------------------------------- step

void BulletWorld::step(float dt) {
  // 1. Scene → Bullet: membership, shapes, settings, objects moved by code.
  sync();
  if (!world_) {  // nothing in the world: the step has nothing to move or tell
    ++stepsBeforeWorld_;
    lastStep_ = dt;
    return;
  }
  // 2. Actions (the raycast vehicle) push their bodies. Bullet would run them after
  //    integrating, leaving a car at rest with its springs' impulse as its velocity; run
  //    first, gravity cancels that impulse within the same step.
  runActions(dt);
  // 3. Forces, drag in the engine's sense, and locked axes hold still whatever was set.
  applyForcesAndDrag(dt);
  // 4. One simulation step; nothing may touch the world meanwhile.
  locked_ = true;
  world_->stepSimulation(dt, 0, dt);
  locked_ = false;
  // 5. Bullet → scene: dynamic bodies move their objects.
  writeBack();
  // 6. Contacts that began or ended, told to both sides.
  collectContacts();
  deliver();
}

void BulletWorld::runActions(float dt) {
  if (actionBodies_.empty()) return;
  // Wheel rays must find bodies where they are now. Only dynamic bodies moved since their
  // bounds were last set (the rest are placed, with their bounds, when they move), and
  // most of them are still inside those bounds: a ray only needs a body within its bounds.
  for (Rigidbody::Impl* b : bodies_) {
    if (!b->inWorld || b->kinematic) continue;
    btRigidBody& body = *b->body;
    btVector3 lo, hi;
    body.getCollisionShape()->getAabb(body.getWorldTransform(), lo, hi);
    const btBroadphaseProxy& had = *body.getBroadphaseHandle();
    bool inside = true;
    for (int i = 0; i < 3; ++i)
      inside = inside && had.m_aabbMin[i] <= lo[i] && hi[i] <= had.m_aabbMax[i];
    if (!inside) world_->updateSingleAabb(&body);
  }
  for (Rigidbody::Impl* b : actionBodies_)
    if (b->inWorld && !b->kinematic)
      for (btActionInterface* a : b->actions) a->updateAction(world_.get(), dt);
}

void BulletWorld::applyForcesAndDrag(float dt) {
  for (Rigidbody::Impl* b : bodies_) {
    Vec3 force = std::exchange(b->force, Vec3(0));
    if (!b->inWorld || b->kinematic) continue;
    btRigidBody& body = *b->body;
    body.applyCentralForce(toBt(force));  // after configuring, so axis locks apply
    float lin = std::max(0.0f, 1.0f - b->self.drag * dt);
    float ang = std::max(0.0f, 1.0f - b->self.angularDrag * dt);
    body.setLinearVelocity(body.getLinearVelocity() * lin * body.getLinearFactor());
    body.setAngularVelocity(body.getAngularVelocity() * ang * body.getAngularFactor());
  }
}

void BulletWorld::writeBack() {
  for (Rigidbody::Impl* b : bodies_) {
    if (!b->inWorld || b->kinematic) continue;
    const btTransform& t = b->body->getWorldTransform();
    GameObject& o = b->self.gameObject();
    o.setPosition(toVec(t.getOrigin()));
    o.setRotation(toQuat(t.getRotation()));
    b->lastPos = o.position();
    b->lastRot = o.rotation();
  }
}

BulletWorld* bulletWorld(Engine& engine) { return dynamic_cast<BulletWorld*>(&engine.physics()); }

}  // namespace curbside
