// The police officer: to its side of the thief, the arrest pose, and the escort to the car.
#include "staff/police_officer_mover.h"

#include "engine/animation/animator.h"
#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/capsule_collider.h"
#include "staff/police_arrest_system.h"

namespace game {

// Moves one officer through two walks and the pose between them. SetTarget starts a walk and
// Update steers it; at the thief's side ReachedSide parks the officer and starts SetToHandCuff,
// which then asks the arrest system for the escort. The system answers with a new target, and
// Update ends that second walk by removing the officer. pickupId links the two classes, so it must
// be set before the first walk.
REGISTER_COMPONENT(PoliceOfficerMover);

namespace {
constexpr float kSideReach = 0.2f;
constexpr float kDestroyReach = 1;
}  // namespace

void PoliceOfficerMover::Awake() {
  anim = gameObject()->GetComponentInChildren<engine::Animator>();
  SetState(STATE_IDLE);
  agent = gameObject()->GetComponent<engine::NavMeshAgent>();
}

void PoliceOfficerMover::SetState(int state) {
  if (!anim) return;
  anim->SetInteger(kOfficerState, state);
  anim->SetBool("isWalking", state == STATE_WALK);
  anim->SetBool("isTouch", state == STATE_ARREST);
}

void PoliceOfficerMover::SetTarget(engine::GameObject* point) {
  target = point;
  // Clearing this makes the next Update send a destination even if the new point lies where the
  // old one did.
  hasRequest_ = false;
  if (point) walkWatch_.Start(transform()->position(), point->transform().position());
}

void PoliceOfficerMover::Update() {
  // An officer whose agent is off (in its arrest pose) waits for its own escort call.
  if (!target || !agent || !agent->enabled()) return;
  const engine::Vec3 goal = target->transform().position();
  // The goal is compared with the last one sent, so small shifts add up: two moves of 0.03 the
  // same way make 0.06, past 0.05, and send a new destination.
  if (agent->isOnNavMesh() && (!hasRequest_ || glm::length(goal - requested_) > 0.05f)) {
    agent->SetDestination(goal);
    requested_ = goal;
    hasRequest_ = true;
  }
  SetState(STATE_WALK);
  const PoliceArrestSystem* police = PoliceArrestSystem::instance;
  const bool escort = police && police->EscortUnderWay(pickupId);
  // A stall counts as arrival below, so a blocked officer still takes its pose or is removed
  // instead of holding up its pickup.
  const bool stalled = walkWatch_.Stalled(transform()->position(), engine::GameTime().deltaTime());
  if (stalled) engine::log::Warning("{} could not reach {}; goes on from where it stands", gameObject()->name, target->name);
  const float remaining = agent->remainingDistance();
  if (escort) {
    if (remaining > kDestroyReach && !stalled) return;
    target = nullptr;
    engine::Destroy(gameObject());
    if (PoliceArrestSystem* p = PoliceArrestSystem::instance) p->OfficerRemoved(pickupId);
    return;
  }
  if (remaining > kSideReach && !stalled) return;
  ReachedSide();
}

void PoliceOfficerMover::ReachedSide() {
  SetColliderAndAgent(false);
  transform()->SetPositionAndRotation(target->transform().position(), target->transform().rotation());
  target = nullptr;
  PlayIdle();
}

void PoliceOfficerMover::SetColliderAndAgent(bool on) {
  if (agent) agent->SetEnabled(on);
  if (auto* c = gameObject()->GetComponent<engine::CapsuleCollider>()) c->SetEnabled(on);
}

void PoliceOfficerMover::PlayIdle() {
  SetState(STATE_IDLE);
  StartRoutine(SetToHandCuff());
}

engine::Routine PoliceOfficerMover::SetToHandCuff() {
  // Idle lasts 2 s and the pose 5 s, so the escort call comes 7 s after arrival. The agent goes
  // back on first, as Update ignores an officer whose agent is off.
  co_await engine::Wait{2};
  SetState(STATE_ARREST);
  co_await engine::Wait{5};
  SetColliderAndAgent(true);
  if (PoliceArrestSystem* p = PoliceArrestSystem::instance) p->MoveToDestroyPoint(pickupId);
}

}  // namespace game
