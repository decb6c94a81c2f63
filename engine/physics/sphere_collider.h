// SphereCollider: a sphere around the object's local centre, scaled by the largest axis.
#pragma once
#include "engine/physics/collider.h"

namespace engine {

class SphereCollider : public Collider {
 public:
  Field<Vec3> center{this, {0, 0, 0}};
  Field<float> radius{this, 0.5f};

  void ReadFields(FieldReader& f) override;
  Vec3 LocalCenter() const override { return center; }
  std::unique_ptr<btCollisionShape> CreateShape(Vec3 scale, bool convex) const override;
  void AppendShapeKey(std::vector<float>& key) const override;
  void AppendWorldTriangles(std::vector<Vec3>& vertices, std::vector<int>& triangles) const override;
};

}  // namespace engine
