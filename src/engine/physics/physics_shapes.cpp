// Bullet shapes from a collider's settings, with the object's scale baked in.
#include <algorithm>
#include <cmath>

#include "engine/physics/physics_world.h"

namespace curbside {

using namespace physics;

namespace {
constexpr float kMinExtent = 1e-3f;
constexpr float kMargin = 0.04f;  // Bullet's usual collision margin

Vec3 absScale(Vec3 s) { return {std::abs(s.x), std::abs(s.y), std::abs(s.z)}; }

std::unique_ptr<btCollisionShape> box(Vec3 size, Vec3 scale) {
  Vec3 half = glm::max(size * absScale(scale) * 0.5f, Vec3(kMinExtent));
  auto shape = std::make_unique<btBoxShape>(toBt(half));
  // The margin sits inside a box; a thin box keeps a margin that fits in it.
  shape->setMargin(std::min(kMargin, std::min({half.x, half.y, half.z}) * 0.5f));
  return shape;
}
}  // namespace

void buildShape(Collider::Impl& c, const ShapeKey& key) {
  const Collider& s = c.self;
  Vec3 scale = absScale(key.scale);
  c.shape.reset();
  c.mesh.reset();
  switch (key.shape) {
    case ColliderShape::Box:
      c.shape = box(s.size, key.scale);
      break;
    case ColliderShape::Sphere:
      c.shape = std::make_unique<btSphereShape>(
          std::max(s.radius * std::max({scale.x, scale.y, scale.z}), kMinExtent));
      break;
    case ColliderShape::Capsule: {
      // The height includes both caps, along the object's up axis.
      float r = std::max(s.radius * std::max(scale.x, scale.z), kMinExtent);
      float h = std::max(s.height * scale.y - 2 * r, 0.0f);
      c.shape = std::make_unique<btCapsuleShape>(r, h);
      break;
    }
    case ColliderShape::Mesh: {
      size_t n = s.meshTriangles.size() / 3 * 3;
      if (n == 0) {
        c.shape = box({0, 0, 0}, {1, 1, 1});  // an empty mesh is a speck, not a crash
        break;
      }
      if (key.convex) {
        // Bullet moves no triangle soups: on a body the mesh collides as its hull.
        auto hull = std::make_unique<btConvexHullShape>();
        for (size_t i = 0; i < n; ++i) hull->addPoint(toBt(s.meshTriangles[i] * key.scale), false);
        hull->recalcLocalAabb();
        c.shape = std::move(hull);
        break;
      }
      c.mesh = std::make_unique<btTriangleMesh>();
      for (size_t i = 0; i < n; i += 3)
        c.mesh->addTriangle(toBt(s.meshTriangles[i] * key.scale),
                            toBt(s.meshTriangles[i + 1] * key.scale),
                            toBt(s.meshTriangles[i + 2] * key.scale));
      c.shape = std::make_unique<btBvhTriangleMeshShape>(c.mesh.get(), true);
      break;
    }
  }
}

}  // namespace curbside
