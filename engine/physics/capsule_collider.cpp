// The capsule collider's fields and Bullet shape.
#include "engine/physics/capsule_collider.h"

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/fields.h"
#include "engine/physics/bullet_convert.h"

namespace engine {

// Describes an upright capsule by centre, radius and full height, and turns it into a Bullet
// shape, shape key values and, for triangles, a box around it.
void CapsuleCollider::ReadFields(FieldReader& f) {
  Collider::ReadFields(f);
  f("center", center)("radius", radius)("height", height);
}

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(Vec3 scale, bool) const {
  // The wider horizontal scale wins: radius 0.5 at scale (2, 1, 3) gives 1.5.
  const float r = std::max(std::abs(radius.get()) * std::max(std::abs(scale.x), std::abs(scale.z)), kMinShapeSize);
  const float h = std::abs(height.get() * scale.y);
  // Bullet's height excludes the caps: height 2 with radius 0.5 passes 1, and a capsule shorter
  // than its diameter becomes a sphere.
  return std::make_unique<btCapsuleShape>(r, std::max(h - 2 * r, 0.0f));
}

void CapsuleCollider::AppendShapeKey(std::vector<float>& key) const {
  const Vec3& c = center;
  key.insert(key.end(), {c.x, c.y, c.z, radius, height});
}

void CapsuleCollider::AppendWorldTriangles(std::vector<Vec3>& vertices, std::vector<int>& triangles) const {
  AppendBoxTriangles(center, Vec3(radius.get(), std::max(height.get() * 0.5f, radius.get()), radius.get()), vertices, triangles);
}

}  // namespace engine
