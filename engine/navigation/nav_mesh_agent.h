// NavMeshAgent: walks its object over the navigation mesh of its agent type toward a destination.
//
// Paths are planned at once when a destination is set, so `pathPending` is false whenever code
// can look at it. The agent stops at `stoppingDistance` from the end of its path (exactly on it
// when that is 0); `remainingDistance` is measured along the path. Moving the object by code
// while the agent is on places the agent there.
#pragma once
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/navigation/nav_mesh_path.h"

namespace engine {

class NavSurface;

class NavMeshAgent : public Behaviour {
 public:
  float speed = 3.5f;
  float angularSpeed = 120;  // degrees per second
  float acceleration = 8;
  float stoppingDistance = 0;
  float radius = 0.5f;
  float height = 2;
  int agentTypeID = 0;
  bool isStopped = false;  // keeps the path but stands still

  void ReadFields(FieldReader& f) override;
  void OnEnable() override;
  void OnDisable() override;

  // False (and a log line) when the agent is not on a mesh or the point is far from any.
  bool SetDestination(Vec3 target);
  bool CalculatePath(Vec3 target, NavMeshPath& path) const;
  void ResetPath();
  // Moves the agent to the mesh point nearest `position`; false when there is none nearby.
  bool Warp(Vec3 position);

  bool isOnNavMesh() const;
  bool hasPath() const { return hasPath_; }
  bool pathPending() const { return false; }
  NavMeshPathStatus pathStatus() const { return pathStatus_; }
  Vec3 destination() const { return destination_; }
  float remainingDistance() const;
  Vec3 velocity() const;
  // The next corner of the path, or the agent's position without one.
  Vec3 steeringTarget() const;

 private:
  friend class NavigationWorld;
  bool Place(Vec3 position);
  void Unplace();
  // Places again at `position`, keeping the destination.
  void Replace(Vec3 position);
  void PushParameters();
  void BeforeCrowdUpdate();
  void AfterCrowdUpdate(float dt);
  void CheckArrival();
  void Turn(float dt);
  float PathLength() const;

  NavSurface* surface_ = nullptr;
  int index_ = -1;  // in the surface's crowd
  int placedType_ = 0;
  bool hasPath_ = false;
  bool arrived_ = false;
  NavMeshPathStatus pathStatus_ = NavMeshPathStatus::PathInvalid;
  Vec3 requested_{0, 0, 0};
  Vec3 destination_{0, 0, 0};
  Vec3 written_{0, 0, 0};
};

}  // namespace engine
