// MeshCollider: authored triangles in the object's local space (floors, walls, counters).
//
//   { "type": "MeshCollider", "vertices": [[0,0,0], [4,0,0], [0,0,4]], "triangles": [0, 2, 1] }
//
// Static meshes collide as triangles; one that moves with a non-kinematic body collides as the
// convex hull of its vertices, since a moving concave mesh cannot be solved.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/physics/collider.h"

namespace engine {

class MeshCollider : public Collider {
 public:
  Field<std::vector<Vec3>> vertices{this, {}};
  Field<std::vector<int>> triangles{this, {}};  // three vertex indices per triangle

  void ReadFields(FieldReader& f) override;
  Vec3 LocalCenter() const override { return {0, 0, 0}; }
  std::unique_ptr<btCollisionShape> CreateShape(Vec3 scale, bool convex) const override;
  void AppendShapeKey(std::vector<float>& key) const override;
  void AppendWorldTriangles(std::vector<Vec3>& vertices, std::vector<int>& triangles) const override;
  // The triangles with every index in range; a bad index drops its triangle with a log line.
  std::vector<int> ValidTriangles() const;

 private:
  mutable bool warned_ = false;  // the bad indices are reported once
};

}  // namespace engine
