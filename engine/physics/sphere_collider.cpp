// The sphere collider's fields and Bullet shape.
#include "engine/physics/sphere_collider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/fields.h"
#include "engine/physics/bullet_convert.h"

namespace engine {

// Reads the sphere's fields after the base collider's and turns them into a Bullet shape, a shape
// key and triangles.
void SphereCollider::ReadFields(FieldReader& f) {
  Collider::ReadFields(f);
  f("center", center)("radius", radius);
}

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(Vec3 scale, bool) const {
  // A Bullet sphere cannot be stretched, so the largest absolute axis wins: radius 0.5 at scale
  // (1, -3, 2) gives 1.5. kMinShapeSize is the floor for a zero radius or scale.
  return std::make_unique<btSphereShape>(
      std::max(std::abs(radius.get()) * std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)}), kMinShapeSize));
}

void SphereCollider::AppendShapeKey(std::vector<float>& key) const {
  const Vec3& c = center;
  key.insert(key.end(), {c.x, c.y, c.z, radius});
}

void SphereCollider::AppendWorldTriangles(std::vector<Vec3>& vertices, std::vector<int>& triangles) const {
  AppendBoxTriangles(center, Vec3(radius.get()), vertices, triangles);
}

}  // namespace engine
