// The Rigidbody and Collider components: they join the world while active and enabled and
// leave it otherwise; the world does the rest at its next sync.
#include "engine/engine.h"
#include "engine/physics/bullet_physics.h"
#include "engine/physics/physics_world.h"

namespace curbside {

using namespace physics;

std::unique_ptr<PhysicsSystem> makeBulletPhysics(Engine&) {
  return std::make_unique<BulletWorld>();
}

// ---------------------------------------------------------------- Rigidbody

Rigidbody::Impl::Impl(Rigidbody& s) : self(s), compound(std::make_unique<btCompoundShape>()) {
  // A mass of 1 makes the body dynamic for Bullet from the start, and with a null motion state its
  // transform is kept on the body alone. The compound has no shapes yet.
  btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, compound.get());
  body = std::make_unique<btRigidBody>(info);
  // collectContacts() gets from a Bullet body back to its Proxy through this pointer and skips
  // bodies that have none.
  body->setUserPointer(&proxy);
  // Bodies never sleep: a parked car must still feel its throttle and its triggers.
  body->forceActivationState(DISABLE_DEACTIVATION);
  proxy.body = this;
}

// Runs before the members are freed, so the world lets go of the body while it still exists.
Rigidbody::Impl::~Impl() {
  if (registered && world) world->removeBody(*this);
}

Rigidbody::Rigidbody() : impl_(std::make_unique<Impl>(*this)) {}
Rigidbody::~Rigidbody() = default;

// Velocities live in the Bullet body, which the constructor makes, so they can be read and set
// before awake() has looked up the world.
Vec3 Rigidbody::velocity() const { return toVec(impl_->body->getLinearVelocity()); }
void Rigidbody::setVelocity(Vec3 v) { impl_->body->setLinearVelocity(toBt(v)); }
Vec3 Rigidbody::angularVelocity() const { return toVec(impl_->body->getAngularVelocity()); }
void Rigidbody::setAngularVelocity(Vec3 w) { impl_->body->setAngularVelocity(toBt(w)); }
// Only stores the flag; the Bullet body is not touched here.
void Rigidbody::setKinematic(bool k) { kinematic_ = k; }
void Rigidbody::setConstraints(unsigned c) { constraints_ = c; }
// Forces add up: 100 and then 50 along one axis before a step make 150.
void Rigidbody::addForce(Vec3 force) { impl_->force += force; }

void Rigidbody::awake() { impl_->world = bulletWorld(engine()); }
void Rigidbody::onEnable() {
  if (impl_->world) impl_->world->addBody(*impl_);
}
void Rigidbody::onDisable() {
  if (impl_->world) impl_->world->removeBody(*impl_);
}

// Writes kinematic_ directly, which matches setKinematic() only as long as that does nothing but
// store the flag.
void Rigidbody::reflect(Reflector& r) {
  r.field("mass", mass);
  r.field("drag", drag);
  r.field("angularDrag", angularDrag);
  r.field("useGravity", useGravity);
  r.field("isKinematic", kinematic_);
  r.field("ghost", ghost);
}

// ---------------------------------------------------------------- Collider

Collider::Impl::Impl(Collider& s) : self(s) { proxy.collider = this; }

Collider::Impl::~Impl() {
  if (registered && world) world->removeCollider(*this);
}

Collider::Collider() : impl_(std::make_unique<Impl>(*this)) {}
Collider::~Collider() = default;

void Collider::awake() { impl_->world = bulletWorld(engine()); }
void Collider::onEnable() {
  if (impl_->world) impl_->world->addCollider(*impl_);
}
void Collider::onDisable() {
  if (impl_->world) impl_->world->removeCollider(*impl_);
}
// Like onDisable(), this does not look at `registered` as the destructor does, so removeCollider()
// has to cope with a collider that has already left.
void Collider::onDestroy() {
  if (impl_->world) impl_->world->removeCollider(*impl_);
}

// Only a registered collider is queued for placing, since one outside the world has its settings
// read when it joins.
void Collider::reflect(Reflector& r) {
  r.field("isTrigger", isTrigger);
  r.field("radius", radius);
  r.field("height", height);
  // The visitor may have written them.
  if (impl_->registered) impl_->world->queuePlacing(*impl_);
}

}  // namespace curbside
