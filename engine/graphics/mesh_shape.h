// MeshShape: the built-in shapes a MeshRenderer draws, and their triangle geometry (no GPU here).
//
// Sizes follow the usual primitive conventions so authored scales read naturally: box, sphere
// and quad span 1 unit; cylinder and capsule are 2 high and 1 wide; plane is 10 x 10 on y = 0.
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

enum class MeshShape { Box, Sphere, Cylinder, Capsule, Plane, Quad, Cone, Wedge };

struct MeshVertex {
  Vec3 position;
  Vec3 normal;
  Vec2 uv;
};

struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<uint32_t> indices;  // triangles, counter-clockwise seen from outside
};

std::optional<MeshShape> ParseMeshShape(std::string_view name);
std::string_view MeshShapeName(MeshShape shape);
// `segments`: rounds around curved shapes (at least 6); quality levels choose it.
MeshData BuildMeshShape(MeshShape shape, int segments);

}  // namespace engine
