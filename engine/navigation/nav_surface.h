// NavSurface: one agent type's navigation mesh, its path queries and the crowd walking on it.
#pragma once
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/navigation/nav_mesh_build_settings.h"
#include "engine/navigation/nav_mesh_path.h"

namespace engine {

class NavSurface {
 public:
  static constexpr int kMaxAgents = 512;

  // Takes ownership of `mesh`.
  NavSurface(const NavMeshBuildSettings& settings, dtNavMesh* mesh);
  ~NavSurface();
  NavSurface(const NavSurface&) = delete;
  NavSurface& operator=(const NavSurface&) = delete;

  const NavMeshBuildSettings& settings() const { return settings_; }
  dtCrowd& crowd() { return *crowd_; }
  const dtNavMeshQuery& query() const { return *query_; }

  // The nearest mesh point within the box of half size `extents` around `pos`; 0 when none.
  dtPolyRef Nearest(Vec3 pos, Vec3 extents, Vec3& nearest) const;
  // Polygons from a start polygon toward `target`; the end point is the reachable point nearest it.
  NavMeshPathStatus Plan(dtPolyRef start, Vec3 startPos, Vec3 target, std::vector<dtPolyRef>& polys, Vec3& end) const;
  // Corners of a polygon corridor from `from` to `to`.
  std::vector<Vec3> Corners(Vec3 from, Vec3 to, const dtPolyRef* polys, int count) const;
  // Extents used to find the mesh near a requested point.
  Vec3 SearchExtents() const;

 private:
  NavMeshBuildSettings settings_;
  dtNavMesh* mesh_;
  dtNavMeshQuery* query_;
  dtCrowd* crowd_;
  dtQueryFilter filter_;
};

}  // namespace engine
