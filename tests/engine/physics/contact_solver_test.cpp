// The game's contact solver does Bullet's constraint rows four lanes at a time: a pile of
// bodies must end exactly where Bullet's own solver leaves it, bit for bit.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "engine/physics/physics_world.h"

namespace curbside::physics {
namespace {

/// A ground, a stack of three boxes, a tilted box landing on a corner and a ball rolling
/// sideways into the stack: normal, friction and resting rows, stepped two seconds.
std::vector<btTransform> settle(btSequentialImpulseConstraintSolver& solver) {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher(&config);
  btDbvtBroadphase broadphase;
  btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
  world.setGravity({0, -9.81f, 0});
  btBoxShape groundShape({20, 0.5f, 20}), boxShape({0.5f, 0.5f, 0.5f});
  btSphereShape ballShape(0.4f);
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  auto add = [&](btCollisionShape& shape, float mass, const btTransform& at, btVector3 velocity) {
    btVector3 inertia(0, 0, 0);
    if (mass > 0) shape.calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, &shape, inertia);
    info.m_startWorldTransform = at;
    bodies.push_back(std::make_unique<btRigidBody>(info));
    bodies.back()->setLinearVelocity(velocity);
    bodies.back()->forceActivationState(DISABLE_DEACTIVATION);
    world.addRigidBody(bodies.back().get());
  };
  add(groundShape, 0, btTransform(btQuaternion::getIdentity(), {0, -0.5f, 0}), {0, 0, 0});
  for (int i = 0; i < 3; ++i)
    add(boxShape, 5, btTransform(btQuaternion::getIdentity(), {0, 0.5f + i * 1.01f, 0}), {0, 0, 0});
  add(boxShape, 2, btTransform(btQuaternion({1, 0, 1}, 0.6f), {3, 2, 0}), {0, 0, 0});
  add(ballShape, 1, btTransform(btQuaternion::getIdentity(), {-4, 0.4f, 0.2f}), {6, 0, 0});
  for (int i = 0; i < 100; ++i) world.stepSimulation(0.02f, 0, 0.02f);
  std::vector<btTransform> out;
  for (auto& b : bodies) {
    out.push_back(b->getWorldTransform());
    world.removeRigidBody(b.get());
  }
  return out;
}

bool sameBits(const btVector3& a, const btVector3& b) {
  return std::memcmp(a.m_floats, b.m_floats, 3 * sizeof(float)) == 0;
}

TEST(ContactSolver, SettlesAPileExactlyAsBulletsOwnSolverDoes) {
  btSequentialImpulseConstraintSolver bullets;
  ContactSolver ours;
  std::vector<btTransform> want = settle(bullets), got = settle(ours);
  ASSERT_EQ(got.size(), want.size());
  // The ball must have reached the stack, or the test would show little.
  EXPECT_GT(want.back().getOrigin().x(), -1.5f);
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_TRUE(sameBits(got[i].getOrigin(), want[i].getOrigin())) << "body " << i;
    for (int r = 0; r < 3; ++r)
      EXPECT_TRUE(sameBits(got[i].getBasis()[r], want[i].getBasis()[r])) << "body " << i;
  }
}

}  // namespace
}  // namespace curbside::physics
