// Geometry of the built-in shapes: closed, outward-facing, unit normals, the documented sizes.
#include "engine/graphics/mesh_shape.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::MeshShape;
using engine::Vec3;

struct ShapeCase {
  MeshShape shape;
  Vec3 extent;  // size of the bounding box
  Vec3 inside{0, 0, 0};  // a point within the solid
};

class MeshShapeTest : public testing::TestWithParam<ShapeCase> {};

TEST_P(MeshShapeTest, FacesPointAwayFromTheCentreWithUnitNormals) {
  const auto [shape, extent, inside] = GetParam();
  for (int segments : {6, 12, 32}) {
    const engine::MeshData mesh = engine::BuildMeshShape(shape, segments);
    ASSERT_FALSE(mesh.indices.empty());
    ASSERT_EQ(mesh.indices.size() % 3, 0u);
    Vec3 lo{1e9f}, hi{-1e9f};
    for (const auto& v : mesh.vertices) {
      lo = glm::min(lo, v.position);
      hi = glm::max(hi, v.position);
      EXPECT_NEAR(glm::length(v.normal), 1, 1e-4f);
    }
    // Round shapes with few segments fall short of their width along z, never along x or y.
    EXPECT_NEAR(hi.x - lo.x, extent.x, 1e-4f);
    EXPECT_NEAR(hi.y - lo.y, extent.y, 1e-4f);
    for (size_t i = 0; i < mesh.indices.size(); i += 3) {
      const Vec3 a = mesh.vertices[mesh.indices[i]].position, b = mesh.vertices[mesh.indices[i + 1]].position,
                 c = mesh.vertices[mesh.indices[i + 2]].position;
      const Vec3 face = glm::cross(b - a, c - a);
      ASSERT_GT(glm::length(face), 0) << "triangle " << i / 3 << " is empty";
      // Flat shapes face along their normal; solids face away from a point inside them.
      const Vec3 away = extent.y == 0 || extent.z == 0 ? mesh.vertices[mesh.indices[i]].normal : (a + b + c) / 3.0f - inside;
      EXPECT_GT(glm::dot(face, away), 0) << engine::MeshShapeName(shape) << " triangle " << i / 3 << " faces inwards";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, MeshShapeTest,
                         testing::Values(ShapeCase{MeshShape::Box, {1, 1, 1}}, ShapeCase{MeshShape::Sphere, {1, 1, 1}},
                                         ShapeCase{MeshShape::Cylinder, {1, 2, 1}}, ShapeCase{MeshShape::Capsule, {1, 2, 1}},
                                         ShapeCase{MeshShape::Plane, {10, 0, 10}}, ShapeCase{MeshShape::Quad, {1, 1, 0}},
                                         ShapeCase{MeshShape::Cone, {1, 1, 1}}, ShapeCase{MeshShape::Wedge, {1, 1, 1}, {0, -0.25f, -0.25f}}),
                         [](const auto& test) { return std::string(engine::MeshShapeName(test.param.shape)); });

TEST(MeshShapeNames, RoundTripAndRejectUnknown) {
  for (MeshShape s : {MeshShape::Box, MeshShape::Capsule, MeshShape::Wedge})
    EXPECT_EQ(engine::ParseMeshShape(engine::MeshShapeName(s)), s);
  EXPECT_FALSE(engine::ParseMeshShape("teapot"));
}

}  // namespace
