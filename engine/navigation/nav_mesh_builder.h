// Builds a Detour navigation mesh from world-space triangles with Recast.
#pragma once
#include <vector>

#include "engine/core/math.h"
#include "engine/navigation/nav_mesh_build_settings.h"

class dtNavMesh;

namespace engine {

struct NavMeshSource {
  std::vector<Vec3> vertices;
  std::vector<int> triangles;
};

// A new mesh (owned by the caller; free with dtFreeNavMesh), or nullptr with a log line when
// nothing walkable was found or the build failed.
dtNavMesh* BuildNavMesh(const NavMeshSource& source, const NavMeshBuildSettings& settings);

}  // namespace engine
