// Ray tests for the queries and the wheels. Bullet finds the candidates; boxes are then
// answered exactly, because Bullet's convex casts stray or miss against long boxes (a
// level's road), which made wheels drop through the road for a step now and then.
#pragma once

#include <btBulletCollisionCommon.h>

#include <vector>

namespace curbside::physics {

struct RayHit {
  const btCollisionObject* object = nullptr;
  float fraction = 0;  ///< 0 at the start of the ray, 1 at its end
  btVector3 normal{0, 1, 0};
  int child = -1;  ///< the compound child struck, or −1
};

/// Every hit on objects whose group meets `mask`, except `skip`, in no particular order.
/// Like Bullet, a ray that starts inside a shape does not hit that shape.
std::vector<RayHit> rayTestAll(const btCollisionWorld& world, const btVector3& from,
                               const btVector3& to, int mask,
                               const btCollisionObject* skip = nullptr);
/// The same into `hits` (cleared first), for callers that cast every step and keep a buffer.
void rayTestAll(const btCollisionWorld& world, const btVector3& from, const btVector3& to, int mask,
                const btCollisionObject* skip, std::vector<RayHit>& hits);

}  // namespace curbside::physics
