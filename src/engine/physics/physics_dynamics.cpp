// Bullet's world less the work no body here asks for (see DynamicsWorld in physics_world.h).
#include "engine/physics/physics_world.h"

namespace curbside::physics {

namespace {
bool awake(const btCollisionObject* o) { return o->isActive() && !o->isStaticOrKinematicObject(); }
}  // namespace

void DynamicsWorld::solveConstraints(btContactSolverInfo& info) {
  if (joined()) return btDiscreteDynamicsWorld::solveConstraints(info);
  // One group: every awake dynamic body, and every contact with a push between one of them
  // and anything else (what Bullet's islands would hold, islands apart).
  bodies_.resize(0);
  for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i)
    if (awake(m_nonStaticRigidBodies[i])) bodies_.push_back(m_nonStaticRigidBodies[i]);
  manifolds_.resize(0);
  btDispatcher& dispatcher = *getDispatcher();
  for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
    btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    if ((awake(m->getBody0()) || awake(m->getBody1())) &&
        dispatcher.needsResponse(m->getBody0(), m->getBody1()))
      manifolds_.push_back(m);
  }
  m_constraintSolver->prepareSolve(bodies_.size(), manifolds_.size());
  if (bodies_.size() > 0)
    m_constraintSolver->solveGroup(
        &bodies_[0], bodies_.size(), manifolds_.size() > 0 ? &manifolds_[0] : nullptr,
        manifolds_.size(), nullptr, 0, info, getDebugDrawer(), &dispatcher);
  m_constraintSolver->allSolved(info, getDebugDrawer());
}

void DynamicsWorld::predictUnconstraintMotion(btScalar timeStep) {
  if (swept()) return btDiscreteDynamicsWorld::predictUnconstraintMotion(timeStep);
  // Damping as Bullet applies it here; the predicted place would only widen the bounds for
  // a sweep nobody makes. A body's bounds then cover where it is, and with the contact
  // threshold around them every pair that can touch this step is still found.
  for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
    btRigidBody* body = m_nonStaticRigidBodies[i];
    if (!body->isStaticOrKinematicObject()) body->applyDamping(timeStep);
  }
}

void DynamicsWorld::createPredictiveContacts(btScalar timeStep) {
  if (swept()) return btDiscreteDynamicsWorld::createPredictiveContacts(timeStep);
  releasePredictiveContacts();
  for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i)
    m_nonStaticRigidBodies[i]->setHitFraction(1);  // what the full pass leaves behind
}

void DynamicsWorld::calculateSimulationIslands() {
  if (joined()) btDiscreteDynamicsWorld::calculateSimulationIslands();
}

bool DynamicsWorld::swept() const {
  for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i)
    if (m_nonStaticRigidBodies[i]->getCcdSquareMotionThreshold() != 0) return true;
  return false;
}

}  // namespace curbside::physics
