// Path planning and corner extraction on one navigation mesh.
#include "engine/navigation/nav_surface.h"

#include <DetourCommon.h>

namespace engine {

namespace {
// Answers nearest-point, path and corner queries on one Detour mesh, and owns that mesh with the
// query and crowd objects bound to it. Plan snaps a target to the mesh and finds a corridor of
// polygons; Corners then pulls a corridor into turning points.
constexpr int kMaxPathPolys = 1024;
constexpr int kMaxQueryNodes = 4096;
}  // namespace

NavSurface::NavSurface(const NavMeshBuildSettings& settings, dtNavMesh* mesh)
    : settings_(settings), mesh_(mesh), query_(dtAllocNavMeshQuery()), crowd_(dtAllocCrowd()) {
  query_->init(mesh_, kMaxQueryNodes);
  crowd_->init(kMaxAgents, settings_.agentRadius, mesh_);
  // Accepts a polygon with any flag set, which covers the single flag the builder assigns.
  filter_.setIncludeFlags(0xffff);
  filter_.setExcludeFlags(0);
}

NavSurface::~NavSurface() {
  // The crowd and the query both point into the mesh, so the mesh goes last.
  dtFreeCrowd(crowd_);
  dtFreeNavMeshQuery(query_);
  dtFreeNavMesh(mesh_);
}

Vec3 NavSurface::SearchExtents() const {
  // Half sizes: the default agent searches 2 units each way on every axis.
  return {settings_.agentRadius * 4, settings_.agentHeight, settings_.agentRadius * 4};
}

dtPolyRef NavSurface::Nearest(Vec3 pos, Vec3 extents, Vec3& nearest) const {
  dtPolyRef ref = 0;
  if (dtStatusFailed(query_->findNearestPoly(&pos.x, &extents.x, &filter_, &ref, &nearest.x))) return 0;
  return ref;
}

NavMeshPathStatus NavSurface::Plan(dtPolyRef start, Vec3 startPos, Vec3 target, std::vector<dtPolyRef>& polys,
                                   Vec3& end) const {
  polys.clear();
  Vec3 goal;
  const dtPolyRef goalRef = Nearest(target, SearchExtents(), goal);
  if (!start || !goalRef) return NavMeshPathStatus::PathInvalid;
  polys.resize(kMaxPathPolys);
  int count = 0;
  const dtStatus status =
      query_->findPath(start, goalRef, &startPos.x, &goal.x, &filter_, polys.data(), &count, kMaxPathPolys);
  polys.resize(static_cast<size_t>(count));
  if (dtStatusFailed(status) || count == 0) return NavMeshPathStatus::PathInvalid;
  end = goal;
  // If the goal cannot be reached, or the corridor fills the buffer, findPath still succeeds but
  // ends on another polygon. The end point is then moved from the goal onto that last polygon.
  const bool reached = polys.back() == goalRef;
  if (!reached) query_->closestPointOnPoly(polys.back(), &goal.x, &end.x, nullptr);
  return reached ? NavMeshPathStatus::PathComplete : NavMeshPathStatus::PathPartial;
}

std::vector<Vec3> NavSurface::Corners(Vec3 from, Vec3 to, const dtPolyRef* polys, int count) const {
  thread_local std::vector<Vec3> scratch(kMaxPathPolys);  // asked for by every walking agent each frame
  int n = 0;
  query_->findStraightPath(&from.x, &to.x, polys, count, &scratch[0].x, nullptr, nullptr, &n, kMaxPathPolys);
  // Only the first n points are copied out; the scratch buffer keeps its full size for the next
  // call.
  return {scratch.begin(), scratch.begin() + n};
}

}  // namespace engine
