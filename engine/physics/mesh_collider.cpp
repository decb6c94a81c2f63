// The mesh collider's fields and its triangle or convex-hull shape.
#include "engine/physics/mesh_collider.h"

#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <btBulletCollisionCommon.h>

#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/bullet_convert.h"

namespace engine {

namespace {

using physics_detail::ToBt;

// The triangles, filled in place: Bullet's mesh keeps pointers into itself and cannot be moved.
struct MeshHolder {
  // Indices are used unchecked, so pass the result of ValidTriangles. The scale is baked into the
  // stored vertices.
  MeshHolder(const std::vector<Vec3>& vertices, const std::vector<int>& tris, Vec3 scale) {
    for (size_t i = 0; i + 2 < tris.size(); i += 3)
      mesh.addTriangle(ToBt(vertices[tris[i]] * scale), ToBt(vertices[tris[i + 1]] * scale),
                       ToBt(vertices[tris[i + 2]] * scale));
  }
  btTriangleMesh mesh;
};

// A triangle-mesh shape that owns its triangles.
class OwnedMeshShape final : private MeshHolder, public btBvhTriangleMeshShape {
 public:
  // Bases are built in the order they are declared, so the triangles are complete before Bullet's
  // constructor reads them to build its tree. As a plain member the mesh would be constructed too
  // late.
  OwnedMeshShape(const std::vector<Vec3>& vertices, const std::vector<int>& tris, Vec3 scale)
      : MeshHolder(vertices, tris, scale), btBvhTriangleMeshShape(&mesh, true) {}
};

}  // namespace

void MeshCollider::ReadFields(FieldReader& f) {
  Collider::ReadFields(f);
  f("vertices", vertices)("triangles", triangles);
}

std::vector<int> MeshCollider::ValidTriangles() const {
  const std::vector<Vec3>& points = this->vertices;
  const std::vector<int>& indices = this->triangles;
  std::vector<int> out;
  const int count = static_cast<int>(points.size());
  size_t dropped = 0;
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    const int a = indices[i], b = indices[i + 1], c = indices[i + 2];
    // One bad index drops the whole triple; the indices of the other triangles keep their values.
    if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) {
      ++dropped;
      continue;
    }
    out.insert(out.end(), {a, b, c});
  }
  // One or two leftover indices count as one more ignored triangle: 7 indices with one bad triple
  // report 1 + 1 = 2.
  if ((dropped || indices.size() % 3) && !warned_) {
    warned_ = true;
    log::Warning("MeshCollider on '{}': {} triangle(s) with a bad vertex index ignored", gameObject()->name,
                 dropped + (indices.size() % 3 ? 1 : 0));
  }
  return out;
}

std::unique_ptr<btCollisionShape> MeshCollider::CreateShape(Vec3 scale, bool convex) const {
  const std::vector<int> tris = ValidTriangles();
  const std::vector<Vec3>& points = this->vertices;
  // Without a usable triangle even a static mesh becomes the hull of its vertices.
  if (convex || tris.empty()) {
    auto hull = std::make_unique<btConvexHullShape>();
    // Passing false puts off the bounds update, which then runs once after the last point instead
    // of for every vertex.
    for (const Vec3& v : points) hull->addPoint(ToBt(v * scale), false);
    // A mesh without vertices still gets a hull of one point, at the origin.
    if (points.empty()) hull->addPoint(btVector3(0, 0, 0), false);
    hull->recalcLocalAabb();
    return hull;
  }
  return std::make_unique<OwnedMeshShape>(points, tris, scale);
}

// The scale is not part of this key: the physics world appends it, along with whether the body is
// dynamic.
void MeshCollider::AppendShapeKey(std::vector<float>& key) const {
  key.push_back(static_cast<float>(vertices->size()));
  key.push_back(static_cast<float>(triangles->size()));
  for (const Vec3& v : vertices.get()) key.insert(key.end(), {v.x, v.y, v.z});
}

void MeshCollider::AppendWorldTriangles(std::vector<Vec3>& out, std::vector<int>& outTriangles) const {
  // The output may already hold other colliders' vertices, so indices are shifted past them: with
  // 10 present, index 2 becomes 12.
  const int base = static_cast<int>(out.size());
  const Mat4 toWorld = transform()->localToWorldMatrix();
  // Every vertex is appended, even one no valid triangle uses, so that the shifted indices still
  // match.
  for (const Vec3& v : vertices.get()) out.push_back(Vec3(toWorld * Vec4(v, 1)));
  for (int i : ValidTriangles()) outTriangles.push_back(base + i);
}

}  // namespace engine
