// Building the navigation meshes from the scene and stepping their crowds.
#include "engine/navigation/navigation_world.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_cache.h"
#include "engine/navigation/nav_surface.h"
#include "engine/physics/collider.h"

namespace engine {

// Holds one navigation surface per agent type that yielded a mesh, and moves the registered agents
// over them each frame. A scene load captures geometry and starts the builds; the surfaces go in
// at the first SurfaceFor, or at once if agents are already registered. Install is where surfaces
// are replaced: it takes the agents off, fetches meshes from NavMeshCache and places the agents
// again. Agents are held as plain pointers, so each must be removed before it is destroyed.
NavigationWorld* NavigationWorld::instance_ = nullptr;

NavigationWorld::NavigationWorld() {
  if (!instance_) instance_ = this;
}

NavigationWorld::~NavigationWorld() {
  // Runs while surfaces_ still exists, since members are destroyed only after this body.
  for (NavMeshAgent* a : agents_) a->Unplace();
  if (instance_ == this) instance_ = nullptr;
}

NavMeshSource NavigationWorld::CollectSceneGeometry() {
  NavMeshSource source;
  for (Collider* c : Engine::Get().FindObjectsOfType<Collider>()) {
    // Triggers block nothing, and colliders under an active rigidbody can move, so neither belongs
    // in a static mesh.
    if (!c->isActiveAndEnabled() || c->isTrigger || c->attachedRigidbody()) continue;
    c->AppendWorldTriangles(source.vertices, source.triangles);
  }
  return source;
}

bool NavigationWorld::Build() { return Build(CollectSceneGeometry()); }

bool NavigationWorld::Build(const NavMeshSource& source) {
  // Left in place, the captured scene would be installed over this build by the next SurfaceFor.
  loaded_.reset();  // superseded
  return Install(source, settings_);
}

void NavigationWorld::Prepare(const std::vector<NavMeshBuildSettings>& settings) {
  const NavMeshSource source = CollectSceneGeometry();
  for (const NavMeshBuildSettings& s : settings) NavMeshCache::Get().Prepare(source, s);
}

bool NavigationWorld::Install(const NavMeshSource& source, const std::vector<NavMeshBuildSettings>& settings) {
  // Agents walk on after a rebuild toward the destinations they had.
  struct Walk {
    NavMeshAgent* agent;
    bool hadPath;
    Vec3 target;
  };
  std::vector<Walk> walks;
  for (NavMeshAgent* a : agents_) {
    walks.push_back({a, a->hasPath_, a->requested_});
    a->Unplace();
  }
  // Destroys the crowds, so every agent has to be off its surface by now.
  surfaces_.clear();
  // Set even if no surface results, so that SurfaceFor does not rebuild on each call for a scene
  // with nothing walkable.
  built_ = true;
  for (const NavMeshBuildSettings& s : settings)
    if (dtNavMesh* mesh = NavMeshCache::Get().Acquire(source, s)) surfaces_.push_back(std::make_unique<NavSurface>(s, mesh));
  for (const Walk& w : walks)
    if (w.agent->Place(w.agent->transform()->position()) && w.hadPath) w.agent->SetDestination(w.target);
  return !surfaces_.empty();
}

void NavigationWorld::FinishSceneBuild() {
  // Emptying loaded_ first means a SurfaceFor call made during the install does not start it
  // again.
  const std::unique_ptr<LoadedScene> scene = std::move(loaded_);
  Install(scene->source, scene->settings);
}

NavSurface* NavigationWorld::SurfaceFor(int agentTypeID) {
  // A captured load comes before built_, which may still be true from the previous scene.
  if (loaded_)
    FinishSceneBuild();
  else if (!built_)
    Build();
  for (auto& s : surfaces_)
    if (s->settings().agentTypeID == agentTypeID) return s.get();
  return nullptr;
}

// The mesh is the loaded geometry's, whenever it is installed: colliders added after the load stay
// out of it as they would if it were built right here. Agents already walking need it now.
void NavigationWorld::OnSceneLoaded(int) {
  // The settings are captured as well, so a later SetSettings does not affect this scene's build
  // and the cache key still matches.
  loaded_ = std::make_unique<LoadedScene>(LoadedScene{CollectSceneGeometry(), settings_});
  for (const NavMeshBuildSettings& s : loaded_->settings) NavMeshCache::Get().Prepare(loaded_->source, s);
  if (!agents_.empty()) FinishSceneBuild();
}

void NavigationWorld::AddAgent(NavMeshAgent* agent) {
  // Adding an agent twice keeps one entry but places it again.
  if (std::find(agents_.begin(), agents_.end(), agent) == agents_.end()) agents_.push_back(agent);
  agent->Place(agent->transform()->position());
}

void NavigationWorld::RemoveAgent(NavMeshAgent* agent) {
  agent->Unplace();
  std::erase(agents_, agent);
}

void NavigationWorld::AfterUpdate() {
  const float dt = Engine::Get().time().deltaTime();
  if (dt <= 0) return;
  // All agents feed their crowds before any crowd steps, and read back only after all have.
  // Indexing stays valid if a callback adds an agent.
  for (size_t i = 0; i < agents_.size(); ++i) agents_[i]->BeforeCrowdUpdate();
  for (auto& s : surfaces_) s->crowd().update(dt, nullptr);
  for (size_t i = 0; i < agents_.size(); ++i) agents_[i]->AfterCrowdUpdate(dt);
}

}  // namespace engine
