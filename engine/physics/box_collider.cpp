// The box collider's fields and Bullet shape.
#include "engine/physics/box_collider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/fields.h"
#include "engine/physics/bullet_convert.h"

namespace engine {

// Describes a box by centre and full size, and turns it into a Bullet shape, shape key values and
// world triangles.
void BoxCollider::ReadFields(FieldReader& f) {
  Collider::ReadFields(f);
  f("center", center)("size", size);
}

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(Vec3 scale, bool) const {
  // Bullet takes half sizes; abs handles mirrored scales, so size 2 at scale -3 gives 3.
  const Vec3 half = glm::max(glm::abs(size.get() * scale) * 0.5f, Vec3(kMinShapeSize));
  return std::make_unique<btBoxShape>(physics_detail::ToBt(half));
}

void BoxCollider::AppendShapeKey(std::vector<float>& key) const {
  const Vec3& c = center;
  const Vec3& s = size;
  key.insert(key.end(), {c.x, c.y, c.z, s.x, s.y, s.z});
}

void BoxCollider::AppendWorldTriangles(std::vector<Vec3>& vertices, std::vector<int>& triangles) const {
  // No scale here, unlike in CreateShape: AppendBoxTriangles applies the whole local-to-world
  // matrix.
  AppendBoxTriangles(center, size.get() * 0.5f, vertices, triangles);
}

}  // namespace engine
