// The static navigation queries over the running engine's navigation world.
#include "engine/navigation/nav_mesh.h"

#include "engine/core/engine.h"
#include "engine/navigation/nav_surface.h"
#include "engine/navigation/navigation_world.h"

namespace engine {

namespace {

// Answers path and nearest-point queries by choosing the surface of an agent type and handing the
// work to it. The queries, Build and the settings functions reach the navigation world through
// World(), which installs it in the running engine on first use, while Prepare only looks for an
// installed one.
NavigationWorld& World() { return NavMesh::EnsureInstalled(Engine::Get()); }

}  // namespace

NavigationWorld& NavMesh::EnsureInstalled(Engine& engine) {
  if (auto* world = engine.GetSubsystem<NavigationWorld>()) return *world;
  return *static_cast<NavigationWorld*>(engine.AddSubsystem(std::make_unique<NavigationWorld>()));
}

bool NavMesh::Build() { return World().Build(); }

void NavMesh::Prepare(Engine& engine) {
  const NavigationWorld* world = engine.GetSubsystem<NavigationWorld>();
  // Without an installed world, one default entry stands in for the settings.
  NavigationWorld::Prepare(world ? world->settings() : std::vector<NavMeshBuildSettings>{NavMeshBuildSettings{}});
}

void NavMesh::SetSettings(std::vector<NavMeshBuildSettings> settings) { World().SetSettings(std::move(settings)); }

int NavMesh::GetSettingsCount() { return static_cast<int>(World().settings().size()); }

NavMeshBuildSettings NavMesh::GetSettingsByIndex(int index) {
  const auto& all = World().settings();
  if (index < 0 || index >= static_cast<int>(all.size())) return NavMeshBuildSettings{-1};
  return all[static_cast<size_t>(index)];
}

bool NavMesh::CalculatePath(Vec3 source, Vec3 target, int, NavMeshPath& path, int agentTypeID) {
  // Cleared first, so a failed call does not leave the corners of an earlier path behind.
  path.ClearCorners();
  NavSurface* surface = World().SurfaceFor(agentTypeID);
  if (!surface) return false;
  Vec3 start;
  const dtPolyRef startRef = surface->Nearest(source, surface->SearchExtents(), start);
  std::vector<dtPolyRef> polys;
  Vec3 end;
  path.status = surface->Plan(startRef, start, target, polys, end);
  // A partial path counts as success, so callers that must reach the target have to check
  // path.status as well.
  if (path.status == NavMeshPathStatus::PathInvalid) return false;
  path.corners = surface->Corners(start, end, polys.data(), static_cast<int>(polys.size()));
  return true;
}

bool NavMesh::SamplePosition(Vec3 source, NavMeshHit& hit, float maxDistance, int, int agentTypeID) {
  hit = NavMeshHit{};
  NavSurface* surface = World().SurfaceFor(agentTypeID);
  // Written as a negation so that a NaN distance is rejected too.
  if (!surface || !(maxDistance > 0)) return false;
  Vec3 nearest;
  if (!surface->Nearest(source, Vec3(maxDistance), nearest)) return false;
  const float distance = glm::length(nearest - source);
  // The search above uses maxDistance along each axis, which reaches further at the diagonals: an
  // offset of (0.9, 0.9, 0) fits a maxDistance of 1 on each axis but is about 1.27 away.
  if (distance > maxDistance) return false;
  hit = {nearest, distance, true};
  return true;
}

}  // namespace engine
