// NavMeshAgent: placement in its surface's crowd, path requests and per-frame movement.
#include "engine/navigation/nav_mesh_agent.h"

#include <DetourCommon.h>

#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_surface.h"
#include "engine/navigation/navigation_world.h"

namespace engine {

// Walks an object by steering one agent of a Detour crowd and copying its position back to the
// transform. Place adds the agent to its surface's crowd, and SetDestination plans a path and
// writes it straight into that agent. BeforeCrowdUpdate must run ahead of the crowd's own update
// and AfterCrowdUpdate behind it. written_ is the position this code last gave the transform, so a
// difference means that other code moved the object. A non-null surface_ means the agent is
// placed.
REGISTER_COMPONENT(NavMeshAgent);

namespace {

constexpr float kArrivalDistance = 0.05f;  // closer than this to the end of a path is there
// Shared tolerance for a transform moved by other code, a repeated destination and a corner that
// lies on the destination.
constexpr float kMovedByCode = 1e-3f;
constexpr float kTurningSpeed = 0.1f;

Vec3 ToVec(const float* v) { return {v[0], v[1], v[2]}; }

// Clears the actual, the desired and the avoidance-adjusted velocity together, so none of them
// carries motion into the next crowd update.
void Halt(dtCrowdAgent& ag) {
  dtVset(ag.vel, 0, 0, 0);
  dtVset(ag.dvel, 0, 0, 0);
  dtVset(ag.nvel, 0, 0, 0);
}

}  // namespace

void NavMeshAgent::ReadFields(FieldReader& f) {
  bool on = enabled();
  f("speed", speed)("angularSpeed", angularSpeed)("acceleration", acceleration)("stoppingDistance", stoppingDistance);
  f("radius", radius)("height", height)("agentTypeID", agentTypeID)("isStopped", isStopped)("enabled", on);
  // Applied last, so the agent type and sizes are already read if enabling leads to a placement.
  SetEnabled(on);
}

void NavMeshAgent::OnEnable() { NavMesh::EnsureInstalled(Engine::Get()).AddAgent(this); }

void NavMeshAgent::OnDisable() {
  if (NavigationWorld* world = NavigationWorld::Instance()) world->RemoveAgent(this);
}

bool NavMeshAgent::Place(Vec3 position) {
  NavigationWorld* world = NavigationWorld::Instance();
  // Looked up first: a first build places every agent, this one included, and is undone below.
  NavSurface* surface = world ? world->SurfaceFor(agentTypeID) : nullptr;
  Unplace();
  // Recorded even when the placement fails; otherwise BeforeCrowdUpdate would see a changed type
  // and try again, with a warning, at every update.
  placedType_ = agentTypeID;
  Vec3 nearest;
  if (!surface || !surface->Nearest(position, surface->SearchExtents(), nearest)) {
    log::Warning("NavMeshAgent on '{}': not close enough to a navigation mesh of agent type {}", gameObject()->name,
                 agentTypeID);
    return false;
  }
  surface_ = surface;
  // Placeholder values: the real ones need index_, and PushParameters sends them once the crowd
  // has assigned it.
  const dtCrowdAgentParams params{};
  index_ = surface_->crowd().addAgent(&nearest.x, &params);
  if (index_ < 0) {
    log::Warning("NavMeshAgent on '{}': the crowd of agent type {} is full", gameObject()->name, agentTypeID);
    surface_ = nullptr;
    return false;
  }
  PushParameters();
  transform()->SetPosition(nearest);
  written_ = nearest;
  return true;
}

void NavMeshAgent::Unplace() {
  if (surface_ && index_ >= 0) surface_->crowd().removeAgent(index_);
  surface_ = nullptr;
  index_ = -1;
  hasPath_ = false;
  arrived_ = false;
}

void NavMeshAgent::Replace(Vec3 position) {
  // Saved up front because Place clears hasPath_ through Unplace. The replanning uses the point
  // the caller asked for, not the end of the old path, and a failed placement drops the
  // destination.
  const bool hadPath = hasPath_;
  const Vec3 target = requested_;
  if (Place(position) && hadPath) SetDestination(target);
}

void NavMeshAgent::PushParameters() {
  dtCrowdAgentParams p{};
  p.radius = radius;
  p.height = height;
  p.maxAcceleration = acceleration;
  const bool standing = isStopped || arrived_;
  p.maxSpeed = standing ? 0 : speed;
  // Both ranges grow with the agent: a radius of 0.5 gives 6 and 15 units.
  p.collisionQueryRange = radius * 12;
  p.pathOptimizationRange = radius * 30;
  p.separationWeight = 2;
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
  // One standing still (arrived, seated, queueing) steers around no one: it is halted before each
  // update, so sampling velocities for it is the crowd's largest cost spent on nothing. Walkers
  // still avoid it, and overlaps are still pushed apart.
  if (!standing) p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
  surface_->crowd().updateAgentParameters(index_, &p);
}

bool NavMeshAgent::isOnNavMesh() const {
  if (!surface_ || index_ < 0) return false;
  const dtCrowdAgent* ag = surface_->crowd().getAgent(index_);
  return ag && ag->active && ag->state != DT_CROWDAGENT_STATE_INVALID;
}

bool NavMeshAgent::SetDestination(Vec3 target) {
  if (!isOnNavMesh()) {
    log::Error("NavMeshAgent on '{}': SetDestination needs an active agent placed on a navigation mesh",
               gameObject() ? gameObject()->name : "?");
    return false;
  }
  // Setting the same target every frame costs no new planning, and after arrival it does not start
  // the agent walking again.
  if (hasPath_ && glm::length(target - requested_) < kMovedByCode) return true;
  dtCrowdAgent& ag = *surface_->crowd().getEditableAgent(index_);
  std::vector<dtPolyRef> polys;
  Vec3 end;
  const NavMeshPathStatus status = surface_->Plan(ag.corridor.getFirstPoly(), ToVec(ag.npos), target, polys, end);
  // Leaves the previous path and destination untouched.
  if (status == NavMeshPathStatus::PathInvalid) return false;
  // Hand the planned corridor to the crowd, as its own path requests do when they complete.
  ag.corridor.setCorridor(&end.x, polys.data(), static_cast<int>(polys.size()));
  // The cached walls were gathered for the old corridor.
  ag.boundary.reset();
  ag.partial = status == NavMeshPathStatus::PathPartial;
  // Marks the target as resolved, with no path request queued, so the crowd follows the corridor
  // set above and does not plan its own.
  ag.targetState = DT_CROWDAGENT_TARGET_VALID;
  ag.targetRef = polys.back();
  dtVcopy(ag.targetPos, &end.x);
  ag.targetPathqRef = DT_PATHQ_INVALID;
  ag.targetReplan = false;
  ag.targetReplanTime = 0;
  requested_ = target;
  destination_ = end;
  pathStatus_ = status;
  hasPath_ = true;
  arrived_ = false;
  return true;
}

bool NavMeshAgent::CalculatePath(Vec3 target, NavMeshPath& path) const {
  path.ClearCorners();
  if (!isOnNavMesh()) return false;
  const dtCrowdAgent* ag = surface_->crowd().getAgent(index_);
  std::vector<dtPolyRef> polys;
  Vec3 end;
  path.status = surface_->Plan(ag->corridor.getFirstPoly(), ToVec(ag->npos), target, polys, end);
  if (path.status == NavMeshPathStatus::PathInvalid) return false;
  path.corners = surface_->Corners(ToVec(ag->npos), end, polys.data(), static_cast<int>(polys.size()));
  return true;
}

void NavMeshAgent::ResetPath() {
  if (isOnNavMesh()) surface_->crowd().resetMoveTarget(index_);
  hasPath_ = false;
  arrived_ = false;
}

bool NavMeshAgent::Warp(Vec3 position) { return Place(position); }

float NavMeshAgent::remainingDistance() const {
  // With stoppingDistance 0 an arrived agent stands exactly on the end. With a larger one the
  // distance still left is reported.
  if (!hasPath_ || !isOnNavMesh() || (arrived_ && stoppingDistance <= 0)) return 0;
  return PathLength();
}

// Needs a placed agent; callers check that first. The crowd keeps just a few corners ahead, so on
// a long path the last one is not the end, and right after SetDestination they still belong to the
// old path. In both cases the corners are worked out from the corridor.
float NavMeshAgent::PathLength() const {
  const dtCrowdAgent* ag = surface_->crowd().getAgent(index_);
  Vec3 from = ToVec(ag->npos);
  float total = 0;
  // The crowd's corners are those of its last update: usable when they end at this destination.
  const int last = ag->ncorners - 1;
  const bool cornersReachEnd = last >= 0 && (ag->cornerFlags[last] & DT_STRAIGHTPATH_END) &&
                               glm::length(ToVec(&ag->cornerVerts[last * 3]) - destination_) < kMovedByCode;
  if (cornersReachEnd && !arrived_) {
    for (int i = 0; i < ag->ncorners; ++i) {
      const Vec3 corner = ToVec(&ag->cornerVerts[i * 3]);
      total += glm::length(corner - from);
      from = corner;
    }
    return total;
  }
  const auto corners = surface_->Corners(from, destination_, ag->corridor.getPath(), ag->corridor.getPathCount());
  for (const Vec3& corner : corners) {
    total += glm::length(corner - from);
    from = corner;
  }
  return total;
}

Vec3 NavMeshAgent::velocity() const { return isOnNavMesh() ? ToVec(surface_->crowd().getAgent(index_)->vel) : Vec3(0); }

Vec3 NavMeshAgent::steeringTarget() const {
  if (!isOnNavMesh()) return transform()->position();
  const dtCrowdAgent* ag = surface_->crowd().getAgent(index_);
  return ag->ncorners > 0 ? ToVec(ag->cornerVerts) : ToVec(ag->npos);
}

void NavMeshAgent::BeforeCrowdUpdate() {
  if (agentTypeID != placedType_) Replace(transform()->position());
  if (!surface_) return;
  const Vec3 position = transform()->position();
  if (glm::length(position - written_) > kMovedByCode) Replace(position);
  // Replace may have failed, which leaves the agent without a surface.
  if (!surface_) return;
  // Sent at each update because speed, radius and isStopped are public fields that can change at
  // any time.
  PushParameters();
  // A maximum speed of 0 alone would let the agent brake gradually; this stops it at once.
  if (isStopped || arrived_) Halt(*surface_->crowd().getEditableAgent(index_));
}

void NavMeshAgent::AfterCrowdUpdate(float dt) {
  if (!surface_) return;
  const Vec3 position = ToVec(surface_->crowd().getAgent(index_)->npos);
  transform()->SetPosition(position);
  // Keeps the next BeforeCrowdUpdate from taking this move for one made by other code.
  written_ = position;
  // Runs before CheckArrival, which may zero the velocity that the turn is based on.
  Turn(dt);
  CheckArrival();
}

void NavMeshAgent::CheckArrival() {
  if (!hasPath_ || arrived_) return;
  const float remaining = PathLength();
  // With stoppingDistance 0, being within 0.05 of the end counts as arrived; with 2, the agent
  // stops up to 2 units short.
  if (remaining > std::max(stoppingDistance, kArrivalDistance)) return;
  arrived_ = true;
  dtCrowdAgent& ag = *surface_->crowd().getEditableAgent(index_);
  // Ends the crowd's steering but leaves hasPath_ set, so an arrived agent still reports its path
  // and destination.
  surface_->crowd().resetMoveTarget(index_);
  Halt(ag);
  if (stoppingDistance > 0) return;
  dtVcopy(ag.npos, &destination_.x);  // exactly on the end of the path
  transform()->SetPosition(destination_);
  written_ = destination_;
}

void NavMeshAgent::Turn(float dt) {
  Vec3 v = velocity();
  // Only the horizontal heading counts, so the object stays upright on slopes.
  v.y = 0;
  if (glm::length(v) < kTurningSpeed) return;
  const Quat current = transform()->rotation();
  const Quat target = LookRotation(glm::normalize(v));
  // A quaternion and its negative are the same rotation, hence the absolute value; the limit of 1
  // keeps rounding from giving acos an invalid argument.
  const float angle = glm::degrees(2 * std::acos(std::min(1.0f, std::abs(glm::dot(current, target)))));
  const float step = angularSpeed * dt;
  // At 120 degrees per second and a dt of 0.02 the step is 2.4 degrees, so a turn of 90 covers
  // about 0.027 of the way. Taking the target directly for small angles also avoids dividing by an
  // angle of zero.
  transform()->SetRotation(angle <= step ? target : glm::slerp(current, target, step / angle));
}

}  // namespace engine
