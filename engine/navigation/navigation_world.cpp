// Building the navigation meshes from the scene and stepping their crowds.
#include "engine/navigation/navigation_world.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_surface.h"
#include "engine/physics/collider.h"

namespace engine {

NavigationWorld* NavigationWorld::instance_ = nullptr;

NavigationWorld::NavigationWorld() {
  if (!instance_) instance_ = this;
}

NavigationWorld::~NavigationWorld() {
  for (NavMeshAgent* a : agents_) a->Unplace();
  if (instance_ == this) instance_ = nullptr;
}

NavMeshSource NavigationWorld::CollectSceneGeometry() {
  NavMeshSource source;
  for (Collider* c : Engine::Get().FindObjectsOfType<Collider>()) {
    if (!c->isActiveAndEnabled() || c->isTrigger || c->attachedRigidbody()) continue;
    c->AppendWorldTriangles(source.vertices, source.triangles);
  }
  return source;
}

bool NavigationWorld::Build() { return Build(CollectSceneGeometry()); }

bool NavigationWorld::Build(const NavMeshSource& source) {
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
  surfaces_.clear();
  built_ = true;
  for (const NavMeshBuildSettings& s : settings_)
    if (dtNavMesh* mesh = BuildNavMesh(source, s)) surfaces_.push_back(std::make_unique<NavSurface>(s, mesh));
  for (const Walk& w : walks)
    if (w.agent->Place(w.agent->transform()->position()) && w.hadPath) w.agent->SetDestination(w.target);
  return !surfaces_.empty();
}

NavSurface* NavigationWorld::SurfaceFor(int agentTypeID) {
  if (!built_) Build();
  for (auto& s : surfaces_)
    if (s->settings().agentTypeID == agentTypeID) return s.get();
  return nullptr;
}

void NavigationWorld::OnSceneLoaded(int) { Build(); }

void NavigationWorld::AddAgent(NavMeshAgent* agent) {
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
  for (size_t i = 0; i < agents_.size(); ++i) agents_[i]->BeforeCrowdUpdate();
  for (auto& s : surfaces_) s->crowd().update(dt, nullptr);
  for (size_t i = 0; i < agents_.size(); ++i) agents_[i]->AfterCrowdUpdate(dt);
}

}  // namespace engine
