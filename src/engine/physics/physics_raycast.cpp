// Ray casts against every enabled collider, triggers included.
#include <algorithm>
#include <cmath>

#include "engine/physics/physics_ray.h"
#include "engine/physics/physics_world.h"

namespace curbside {

using namespace physics;

std::vector<RaycastHit> BulletWorld::cast(Vec3 origin, Vec3 direction, float maxDistance) const {
  float len = glm::length(direction);
  if (len < 1e-6f || !(maxDistance > 0) || locked_) return {};
  // Objects moved by code since the last step are found where they now are.
  const_cast<BulletWorld*>(this)->sync();
  if (!world_) return {};  // nothing to hit
  Vec3 dir = direction / len;
  btVector3 from = toBt(origin), to = toBt(origin + dir * maxDistance);
  std::vector<RaycastHit> out;
  for (const RayHit& h : rayTestAll(*world_, from, to, kAll)) {
    auto* proxy = static_cast<const Proxy*>(h.object->getUserPointer());
    if (!proxy) continue;
    Collider* collider = nullptr;
    if (proxy->collider) {
      collider = &proxy->collider->self;
    } else if (proxy->body) {
      const auto& list = proxy->body->colliders;
      if (h.child >= 0 && h.child < static_cast<int>(list.size()))
        collider = &list[h.child]->self;
      else if (!list.empty())
        collider = &list.front()->self;
    }
    if (!collider || collider->gameObject().destroyed()) continue;
    RaycastHit hit;
    hit.collider = collider;
    hit.object = &collider->gameObject();
    hit.distance = h.fraction * maxDistance;
    hit.point = origin + dir * hit.distance;
    hit.normal = glm::normalize(toVec(h.normal));
    out.push_back(hit);
  }
  std::sort(out.begin(), out.end(),
            [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  return out;
}

std::optional<RaycastHit> BulletWorld::raycast(Vec3 origin, Vec3 direction,
                                               float maxDistance) const {
  // Every hit, then the nearest: a hit on an object on its way out must not hide the next.
  auto hits = cast(origin, direction, maxDistance);
  if (hits.empty()) return std::nullopt;
  return hits.front();
}

std::vector<RaycastHit> BulletWorld::raycastAll(Vec3 origin, Vec3 direction,
                                                float maxDistance) const {
  return cast(origin, direction, maxDistance);
}

}  // namespace curbside
