/*
 * Collects every hit of a segment on the objects of a Bullet world. `rayTestAll` empties the
 * caller's buffer and hands a `Collector` to Bullet's broadphase walk, which calls
 * `needsCollision` for each candidate. The narrow test happens inside that filter call: boxes go
 * through the slab test, other shapes through `rayTestSingle`, which reports back through
 * `addSingleResult`. Both paths append to the same buffer, in whatever order the candidates come.
 */
#include "engine/physics/physics_ray.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <cmath>
#include <optional>

namespace curbside::physics {

namespace {

/// Slab test of the segment against a box centred in its own frame.
std::optional<RayHit> rayBox(const btTransform& box, const btVector3& half, const btVector3& from,
                             const btVector3& to) {
  // A rigid transform keeps proportions along the segment, so a fraction found in the box's frame
  // holds in the world too.
  btTransform inv = box.inverse();
  btVector3 a = inv * from, d = inv * to - a;
  float enter = 0, exit = 1;
  int axis = -1;
  float sign = 0;
  for (int i = 0; i < 3; ++i) {
    // Parallel to this pair of faces: dividing by `d[i]` would blow up, and the segment misses
    // unless it already runs between them.
    if (std::abs(d[i]) < 1e-9f) {
      if (std::abs(a[i]) > half[i]) return std::nullopt;
      continue;
    }
    // With half 1, a = 3 and d = -4, t1 is 1 and t2 is 0.5; swapped, the ray enters at 0.5 through
    // the +1 face.
    float t1 = (-half[i] - a[i]) / d[i], t2 = (half[i] - a[i]) / d[i];
    float s = -1;  // the face the ray enters through faces against the ray
    if (t1 > t2) std::swap(t1, t2), s = 1;
    if (t1 > enter) enter = t1, axis = i, sign = s;
    exit = std::min(exit, t2);
    // Also rejects a box wholly behind the start (exit below 0) or past the end (enter above 1).
    if (enter > exit) return std::nullopt;
  }
  if (axis < 0) return std::nullopt;  // starts inside: no hit, as Bullet does
  btVector3 n(0, 0, 0);
  n[axis] = sign;
  return RayHit{nullptr, enter, box.getBasis() * n, -1};
}

struct Collector : btCollisionWorld::RayResultCallback {
  Collector(const btVector3& from, const btVector3& to, int mask, const btCollisionObject* skip,
            std::vector<RayHit>& hits)
      : from(from), to(to), mask(mask), skip(skip), hits(hits) {
    m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;  // the closer cast
  }
  btVector3 from, to;
  int mask;
  const btCollisionObject* skip;
  std::vector<RayHit>& hits;  // the caller's buffer
  mutable int child = -1;     // the compound child Bullet is testing for us

  void testShape(const btCollisionObject* co, const btCollisionShape* shape, const btTransform& at,
                 int index) const {
    if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
      auto* box = static_cast<const btBoxShape*>(shape);
      if (auto hit = rayBox(at, box->getHalfExtentsWithMargin(), from, to)) {
        hit->object = co;
        hit->child = index;
        hits.push_back(*hit);
      }
      return;
    }
    // Set before the cast, since `addSingleResult` reads it while `rayTestSingle` runs.
    child = index;
    btTransform rayFrom(btQuaternion::getIdentity(), from), rayTo(btQuaternion::getIdentity(), to);
    btCollisionWorld::rayTestSingle(rayFrom, rayTo, const_cast<btCollisionObject*>(co), shape, at,
                                    const_cast<Collector&>(*this));
  }

  // Bullet asks this for every candidate its broadphase finds; we answer the narrow test
  // ourselves and tell Bullet to skip its own.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    // Only the object's group counts here; its own collision mask is not consulted.
    if (!(proxy->m_collisionFilterGroup & mask)) return false;
    auto* co = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (co == skip) return false;
    const btCollisionShape* shape = co->getCollisionShape();
    const btTransform& at = co->getWorldTransform();
    if (shape->isCompound()) {
      auto* compound = static_cast<const btCompoundShape*>(shape);
      for (int i = 0; i < compound->getNumChildShapes(); ++i)
        testShape(co, compound->getChildShape(i), at * compound->getChildTransform(i), i);
    } else {
      testShape(co, shape, at, -1);
    }
    return false;
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
    btVector3 n = normalInWorld
                      ? r.m_hitNormalLocal
                      : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // `m_closestHitFraction` is never lowered, so returning it leaves the ray at full length and
    // farther hits are still reported.
    hits.push_back({r.m_collisionObject, static_cast<float>(r.m_hitFraction), n, child});
    return m_closestHitFraction;
  }
};

}  // namespace

std::vector<RayHit> rayTestAll(const btCollisionWorld& world, const btVector3& from,
                               const btVector3& to, int mask, const btCollisionObject* skip) {
  std::vector<RayHit> hits;
  rayTestAll(world, from, to, mask, skip, hits);
  return hits;
}

void rayTestAll(const btCollisionWorld& world, const btVector3& from, const btVector3& to, int mask,
                const btCollisionObject* skip, std::vector<RayHit>& hits) {
  hits.clear();
  Collector c(from, to, mask, skip, hits);
  world.rayTest(from, to, c);
}

}  // namespace curbside::physics
