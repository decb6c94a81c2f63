// NavigationWorld: the engine subsystem holding the navigation meshes and moving their agents.
//
// Agents move after Update (before LateUpdate) on scaled time; the crowd keeps them apart and
// on the mesh, so they never pass through walls.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/subsystem.h"
#include "engine/navigation/nav_mesh_build_settings.h"
#include "engine/navigation/nav_mesh_builder.h"

namespace engine {

class NavMeshAgent;
class NavSurface;

class NavigationWorld final : public Subsystem {
 public:
  NavigationWorld();
  ~NavigationWorld() override;

  static NavigationWorld* Instance() { return instance_; }

  void AfterUpdate() override;
  void OnSceneLoaded(int index) override;

  // Builds from the scene's static solid colliders.
  bool Build();
  // Starts building the current scene's meshes for `settings` on a worker thread, for a first use
  // that finds the geometry unchanged (it then only picks them up); a changed scene is built at use.
  static void Prepare(const std::vector<NavMeshBuildSettings>& settings);
  // Builds from given geometry (tools, benchmarks).
  bool Build(const NavMeshSource& source);
  void SetSettings(std::vector<NavMeshBuildSettings> settings) { settings_ = std::move(settings); }
  const std::vector<NavMeshBuildSettings>& settings() const { return settings_; }
  // The mesh of an agent type (built on first use); nullptr when there is none.
  NavSurface* SurfaceFor(int agentTypeID);

  void AddAgent(NavMeshAgent* agent);
  void RemoveAgent(NavMeshAgent* agent);

  static NavMeshSource CollectSceneGeometry();

 private:
  // The geometry and settings a scene load captured; built on a worker, installed at first use.
  struct LoadedScene {
    NavMeshSource source;
    std::vector<NavMeshBuildSettings> settings;
  };
  bool Install(const NavMeshSource& source, const std::vector<NavMeshBuildSettings>& settings);
  void FinishSceneBuild();

  static NavigationWorld* instance_;
  std::unique_ptr<LoadedScene> loaded_;
  std::vector<NavMeshBuildSettings> settings_{NavMeshBuildSettings{}};
  std::vector<std::unique_ptr<NavSurface>> surfaces_;
  std::vector<NavMeshAgent*> agents_;
  bool built_ = false;
};

}  // namespace engine
