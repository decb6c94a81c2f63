// The Recast pipeline: rasterise, filter, erode by the agent radius, regions, polygons, detail.
#include "engine/navigation/nav_mesh_builder.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/log.h"

namespace engine {

namespace {

// Turns world triangles and one agent size into Detour tile bytes, and those bytes into a
// dtNavMesh. BuildNavMeshData derives a voxel grid, has Walkable reduce the geometry to the space
// the agent's centre may occupy, traces that into polygons and a detail mesh, and lets ToDetour
// pack them. A step that fails leaves the bytes empty instead of raising an error; MeshFromData
// turns empty bytes into a log line and nullptr. The bytes are only read when a mesh is made, so
// one result can serve several meshes.
constexpr unsigned short kWalkableFlag = 1;

struct RecastFree {
  void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
  void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
  void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
  void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
  void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T>
using RcPtr = std::unique_ptr<T, RecastFree>;

rcConfig ConfigFor(const NavMeshBuildSettings& s, const float* bmin, const float* bmax) {
  rcConfig cfg{};
  // Three cells per agent radius: 0.5 gives cells of about 0.167. The 0.05 floor takes over below
  // a radius of 0.15 and keeps tiny agents from blowing up the grid.
  cfg.cs = std::max(s.agentRadius / 3.0f, 0.05f);
  cfg.ch = 0.1f;
  cfg.walkableSlopeAngle = s.agentSlope;
  // Height and radius round up and climb rounds down, so converting to voxels never lets an agent
  // through where its settings would not. With the defaults, 2.0 / 0.1 gives 20 cells and 0.4 /
  // 0.1 gives 4.
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
  cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
  cfg.maxSimplificationError = 1.3f;
  // Areas count cells, not world units: isolated regions under 64 cells are dropped, and those
  // under 400 are merged into a neighbour where possible. At the default cell size 64 cells are
  // about 1.8 square units.
  cfg.minRegionArea = 8 * 8;
  cfg.mergeRegionArea = 20 * 20;
  cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
  cfg.detailSampleDist = cfg.cs * 6;
  cfg.detailSampleMaxError = cfg.ch;
  rcVcopy(cfg.bmin, bmin);
  rcVcopy(cfg.bmax, bmax);
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
  return cfg;
}

// Rasterised, filtered and eroded walkable space.
RcPtr<rcCompactHeightfield> Walkable(rcContext& ctx, const rcConfig& cfg, const NavMeshSource& src) {
  // Recast reads the vertices as one flat float array, which relies on Vec3 being three packed
  // floats. Indexing element 0 needs a non-empty list.
  const float* verts = &src.vertices[0].x;
  const int nverts = static_cast<int>(src.vertices.size());
  const int ntris = static_cast<int>(src.triangles.size() / 3);
  RcPtr<rcHeightfield> solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
    return {};
  // Zero means unwalkable. Only triangles within the slope limit get marked, but the steep ones
  // are rasterised too and so still act as obstacles.
  std::vector<unsigned char> areas(static_cast<size_t>(ntris), 0);
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, nverts, src.triangles.data(), ntris, areas.data());
  if (!rcRasterizeTriangles(&ctx, verts, nverts, src.triangles.data(), areas.data(), ntris, *solid, cfg.walkableClimb))
    return {};
  // This must run before the ledge filter: it makes low obstacles within climb height walkable
  // again and would otherwise undo ledges already removed.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);
  RcPtr<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
  if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) return {};
  // The spans are the build's largest buffer and nothing reads them from here on.
  solid.reset();
  // Shrinking by the radius lets later queries treat the agent as a point. It has to come before
  // the regions, which are grown from what is left.
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return {};
  if (!rcBuildDistanceField(&ctx, *chf) || !rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea))
    return {};
  return chf;
}

std::vector<unsigned char> ToDetour(const rcPolyMesh& pmesh, const rcPolyMeshDetail& dmesh, const rcConfig& cfg,
                                    const NavMeshBuildSettings& s) {
  // A Detour filter accepts a polygon only if it shares a flag with the include mask, so a polygon
  // with flags of 0 could never be found.
  std::vector<unsigned short> flags(static_cast<size_t>(pmesh.npolys), kWalkableFlag);
  // One area id for all polygons gives them the same cost in a query. This writes through the
  // pointer inside pmesh, so the caller's mesh changes despite the const reference.
  for (int i = 0; i < pmesh.npolys; ++i) pmesh.areas[i] = 0;
  dtNavMeshCreateParams params{};
  params.verts = pmesh.verts;
  params.vertCount = pmesh.nverts;
  params.polys = pmesh.polys;
  params.polyAreas = pmesh.areas;
  params.polyFlags = flags.data();
  params.polyCount = pmesh.npolys;
  params.nvp = pmesh.nvp;
  params.detailMeshes = dmesh.meshes;
  params.detailVerts = dmesh.verts;
  params.detailVertsCount = dmesh.nverts;
  params.detailTris = dmesh.tris;
  params.detailTriCount = dmesh.ntris;
  // Detour wants these in world units, hence the settings and not the cell counts in cfg.
  params.walkableHeight = s.agentHeight;
  params.walkableRadius = s.agentRadius;
  params.walkableClimb = s.agentClimb;
  rcVcopy(params.bmin, pmesh.bmin);
  rcVcopy(params.bmax, pmesh.bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;
  unsigned char* data = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&params, &data, &size)) return {};
  // The buffer came from Detour's allocator and must go back through dtFree; the copy gives
  // callers an ordinary vector.
  std::vector<unsigned char> bytes(data, data + size);
  dtFree(data);
  return bytes;
}

}  // namespace

NavMeshData BuildNavMeshData(const NavMeshSource& src, const NavMeshBuildSettings& settings) {
  NavMeshData out;
  out.hadGeometry = src.triangles.size() >= 3;
  if (!out.hadGeometry) return out;
  float bmin[3], bmax[3];
  rcCalcBounds(&src.vertices[0].x, static_cast<int>(src.vertices.size()), bmin, bmax);
  const rcConfig cfg = ConfigFor(settings, bmin, bmax);
  // Passing false turns off Recast's logging and timers.
  rcContext ctx(false);
  RcPtr<rcCompactHeightfield> chf = Walkable(ctx, cfg, src);
  RcPtr<rcContourSet> contours(rcAllocContourSet());
  RcPtr<rcPolyMesh> pmesh(rcAllocPolyMesh());
  RcPtr<rcPolyMeshDetail> dmesh(rcAllocPolyMeshDetail());
  const bool built = chf && contours && pmesh && dmesh &&
                     rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours) &&
                     rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *pmesh) &&
                     rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh);
  // A build can succeed with no polygons, for instance when erosion removes everything; the bytes
  // then stay empty.
  if (built && pmesh->npolys > 0) out.bytes = ToDetour(*pmesh, *dmesh, cfg, settings);
  return out;
}

dtNavMesh* MeshFromData(const NavMeshData& data, int agentTypeID) {
  if (!data.hadGeometry) {
    log::Warning("Navigation mesh for agent type {}: no walkable geometry", agentTypeID);
    return nullptr;
  }
  const int size = static_cast<int>(data.bytes.size());
  auto* copy = size > 0 ? static_cast<unsigned char*>(dtAlloc(data.bytes.size(), DT_ALLOC_PERM)) : nullptr;
  // Empty data leaves both pointers null and so falls into the failure branch below, where freeing
  // null does nothing.
  dtNavMesh* mesh = copy ? dtAllocNavMesh() : nullptr;
  if (copy) std::copy(data.bytes.begin(), data.bytes.end(), copy);
  // With DT_TILE_FREE_DATA the mesh owns the buffer once init succeeds, so it must come from
  // dtAlloc and cannot be shared between meshes. After a failed init it is still freed here.
  if (!mesh || dtStatusFailed(mesh->init(copy, size, DT_TILE_FREE_DATA))) {
    dtFree(copy);
    dtFreeNavMesh(mesh);
    log::Warning("Navigation mesh for agent type {}: nothing walkable was built", agentTypeID);
    return nullptr;
  }
  return mesh;
}

dtNavMesh* BuildNavMesh(const NavMeshSource& src, const NavMeshBuildSettings& settings) {
  return MeshFromData(BuildNavMeshData(src, settings), settings.agentTypeID);
}

}  // namespace engine
