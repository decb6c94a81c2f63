// NavMesh: building the navigation meshes and querying them.
//
// The meshes are built with Recast from the scene's walkable static geometry: every enabled,
// solid collider that no Rigidbody moves. The navigation world installs itself into the running
// engine when the first agent is enabled or a query runs (NavMesh::EnsureInstalled does it
// explicitly); from then on each scene load rebuilds the meshes, and the first use after install
// builds them if that has not happened yet. There is one mesh per agent type (build settings).
#pragma once
#include <vector>

#include "engine/core/math.h"
#include "engine/navigation/nav_mesh_build_settings.h"
#include "engine/navigation/nav_mesh_path.h"

namespace engine {

class Engine;
class NavigationWorld;

class NavMesh {
 public:
  static constexpr int AllAreas = -1;

  static NavigationWorld& EnsureInstalled(Engine& engine);
  // Rebuilds every mesh from the current scene now; false when nothing walkable was found.
  static bool Build();
  // Starts building the current scene's meshes on a worker thread, without installing the world:
  // called ahead of a first use (behind a loading screen), which then finds them ready when the
  // scene's geometry has not changed in between.
  static void Prepare(Engine& engine);
  // Agent types to build for (replaces the default single type 0); takes effect at the next build.
  static void SetSettings(std::vector<NavMeshBuildSettings> settings);
  static int GetSettingsCount();
  static NavMeshBuildSettings GetSettingsByIndex(int index);

  // A path between two points on the mesh of `agentTypeID`; false when it is invalid.
  static bool CalculatePath(Vec3 source, Vec3 target, int areaMask, NavMeshPath& path, int agentTypeID = 0);
  // The nearest mesh point within maxDistance of `source`.
  static bool SamplePosition(Vec3 source, NavMeshHit& hit, float maxDistance, int areaMask, int agentTypeID = 0);
};

}  // namespace engine
