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

// Detour tile data as dtCreateNavMeshData lays it out; empty when nothing walkable was built.
struct NavMeshData {
  std::vector<unsigned char> bytes;
  bool hadGeometry = false;  // false: the source held no triangle at all
};

// The whole build. It touches no shared state and logs nothing, so it may run on a worker thread.
NavMeshData BuildNavMeshData(const NavMeshSource& source, const NavMeshBuildSettings& settings);
// A new mesh over a copy of `data` (owned by the caller; free with dtFreeNavMesh), or nullptr with
// a log line naming the agent type when the data is empty.
dtNavMesh* MeshFromData(const NavMeshData& data, int agentTypeID);
// Builds now: MeshFromData(BuildNavMeshData(...)).
dtNavMesh* BuildNavMesh(const NavMeshSource& source, const NavMeshBuildSettings& settings);

}  // namespace engine
