// The guard: its patrol circuit, the chase and the attacks, and its way out at the end of duty.
#include "staff/guard_controller.h"

#include "engine/animation/animator.h"
#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "staff/security_guard_manager.h"
#include "staff/theif_manager.h"
#include "staff/theifcontroller.h"

namespace game {

// Runs a guard through waiting, patrolling, chasing and attacking, with RoleStep choosing the move
// on each step. OnSpawn collects the patrol points and leaves the agent off until a delayed call
// starts the first leg. Patrol alternates between a walk to a point and a timed wait there, while
// a running robbery with a thief in nearestThief overrides both. Changes of GuardState go through
// ChangeGuardActiveState when speed and animation must follow. Attacks, damage and some returns to
// patrol are deferred with Invoke, so they check the state again when they run or are cancelled
// when duty ends.
REGISTER_COMPONENT(GuardController);

namespace {
constexpr float kRepathDistance = 0.3f;

// Without a thief manager there is no robbery, so guards in such a scene just patrol.
bool RobberyRunning() { return TheifManager::instance && TheifManager::instance->startRobberyTimer; }
}  // namespace

void GuardController::ReadFields(engine::FieldReader& f) {
  Employee::ReadFields(f);
  f("employeeName", employeeName)("waitTime", waitTime)("chaseSpeed", chaseSpeed)("normalSpeed", normalSpeed);
  f("attackDamage", attackDamage)("attackDistance", attackDistance)("attackCooldown", attackCooldown);
}

bool GuardController::Frozen() const { return TheifManager::instance && TheifManager::instance->theifPaused; }

void GuardController::OnSpawn(std::shared_ptr<EmployeeSavableData> data, DeptWorkPlaceRef workPlace, float _servingTime,
                              float _managerCommunicationDelay) {
  type_ = EmployeeType::SecurityGuard;
  Employee::OnSpawn(std::move(data), workPlace, _servingTime, _managerCommunicationDelay);
  currentPatrolIndex = 0;
  // The record was moved into the base call, so the place is read from savableData; a guard
  // without a record uses the place passed in.
  workPlaceIndex = savableData ? savableData->workPointIndex : workPlace.workPlaceIndex;
  DisableAgent();
  guardActiveState = GuardState::Waiting;
  waitTimer = waitTime;
  SetWorkerToIdle();
  patrolPoints.clear();
  // An index outside the manager's list leaves patrolPoints empty, and the guard then waits where
  // it stands instead of walking a circuit.
  if (SecurityGuardManager* m = SecurityGuardManager::instance;
      m && workPlaceIndex >= 0 && workPlaceIndex < static_cast<int>(m->securityGuards.size())) {
    guardPetrolPoints = m->securityGuards[static_cast<size_t>(workPlaceIndex)].guardPetrolPointsParent;
    if (guardPetrolPoints)
      for (int i = 0; i < guardPetrolPoints->transform().childCount(); ++i)
        patrolPoints.push_back(guardPetrolPoints->transform().GetChild(i)->gameObject());
  }
  SetPosition();
  RegisterWithWorkManager();
  // The agent stays disabled until this call, which enables it and sends the guard to point 0.
  Invoke([this] { StartMovingWithDelay(); }, 0.2f);
}

void GuardController::RegisterWithWorkManager() {
  if (SecurityGuardManager* m = SecurityGuardManager::instance) m->RegisterGuard(this);
}

void GuardController::UnRegisterWithWorkManager() {
  if (SecurityGuardManager* m = SecurityGuardManager::instance) m->UnregisterGuard(this);
}

void GuardController::StartMovingWithDelay() {
  EnableAgent();
  ChangeGuardActiveState(GuardState::Petroling);
  ChangeEmployeeState(Employeestate::Serving);
  if (!patrolPoints.empty()) PatrolTo(currentPatrolIndex);
  // A guard hired in the middle of a robbery asks for a thief to be assigned instead of waiting
  // for the next robbery.
  if (RobberyRunning()) Invoke([this] { ChaseOnStart(); }, 0.1f);
}

void GuardController::ChaseOnStart() {
  if (SecurityGuardManager::instance) SecurityGuardManager::instance->AssignNearestThiefToGuard();
}

// Keeps state, agent speed and animation in step. Waiting and Attacking leave the speed as it was,
// since only the two moving states have one of their own.
void GuardController::ChangeGuardActiveState(GuardState state) {
  guardActiveState = state;
  switch (state) {
    case GuardState::Waiting: SetWorkerToIdle(); break;
    case GuardState::Petroling:
      if (agent) agent->speed = normalSpeed;
      SetWorkerToWalking();
      break;
    case GuardState::Chasing:
      if (agent) agent->speed = chaseSpeed;
      SetWorkerToRuning();
      break;
    case GuardState::Attacking: SetWorkerToAttack(); break;
  }
}

void GuardController::RoleStep() {
  // Leaving comes first, so a guard on its way out neither chases nor starts another patrol leg.
  if (employeestate == Employeestate::Leaving) {
    HandleLeaving();
    return;
  }
  // An arrested thief is let go before the chase test, so this same step already takes a chasing
  // guard back to patrol. The delayed reset then acts only if the guard is not patrolling by that
  // time.
  if (nearestThief && nearestThief->isArrested) {
    nearestThief = nullptr;
    ResetPatrolStateWithDelay();
  }
  if (RobberyRunning() && nearestThief) ChaseThief();
  else ResetPatrolState();
  if (guardActiveState == GuardState::Waiting) {
    waitTimer -= engine::GameTime().deltaTime();
    if (waitTimer <= 0) MoveToNextPatrolPoint();
  } else if (guardActiveState == GuardState::Petroling) {
    DoPatrol();
  }
}

void GuardController::DoPatrol() {
  if (!agent || !agent->enabled()) return;
  // A path still being planned does not count as arrival, because its remaining distance cannot
  // yet be relied on.
  const bool arrived = agent->remainingDistance() < agent->stoppingDistance && !agent->pathPending();
  // A leg that gets no closer ends where the guard stands, so it never walks on the spot.
  const bool stalled = patrolWatch_.Stalled(transform()->position(), engine::GameTime().deltaTime());
  if (arrived || stalled || patrolPoints.empty()) GuardWait(waitTime);
}

void GuardController::GuardWait(float) {
  ChangeGuardActiveState(GuardState::Waiting);
  waitTimer = waitTime;
  if (agent && agent->enabled()) agent->isStopped = true;
  patrolWatch_.Stop();
}

void GuardController::PatrolTo(int index) {
  if (patrolPoints.empty()) return;
  // The index wraps, so with 4 points an index of 5 means point 1.
  engine::GameObject* point = patrolPoints[static_cast<size_t>(index) % patrolPoints.size()];
  if (!point) return;
  SetNewTarget(point);
  patrolWatch_.Start(transform()->position(), point->transform().position());
}

void GuardController::MoveToNextPatrolPoint() {
  ChangeGuardActiveState(GuardState::Petroling);
  // With no points the guard turns to Petroling for a moment, and DoPatrol sends it back to
  // Waiting on a later step.
  if (patrolPoints.empty()) {
    waitTimer = waitTime;
    return;
  }
  // With 4 points the circuit runs 0, 1, 2, 3 and then 0 again.
  currentPatrolIndex = (currentPatrolIndex + 1) % static_cast<int>(patrolPoints.size());
  if (engine::GameObject* p = patrolPoints[static_cast<size_t>(currentPatrolIndex)])
    RotateGuardTowardDesPoint(p->transform().position());
  PatrolTo(currentPatrolIndex);
}

void GuardController::ChaseThief() {
  TheifManager* m = TheifManager::instance;
  if (!m || m->LiveThieves() == 0 || !nearestThief) return;
  ChangeGuardActiveState(GuardState::Chasing);
  patrolWatch_.Stop();
  const engine::Vec3 at = nearestThief->transform()->position();
  // A path is planned again only once the thief has moved on from where it was asked for.
  if (agent && agent->enabled() && agent->isOnNavMesh() &&
      (agent->isStopped || !agent->hasPath() || glm::length(agent->destination() - at) > kRepathDistance)) {
    agent->isStopped = false;
    agent->SetDestination(at);
  }
  nearestThief->isInFocus = true;
  const float now = static_cast<float>(engine::GameTime().time());
  // With the default values a thief 1.4 away can be hit and one 1.6 away cannot, and the cooldown
  // of 1 must have passed since lastAttackTime.
  if (glm::length(at - transform()->position()) <= attackDistance && now >= lastAttackTime + attackCooldown) {
    Attack();
    GiveDamageToThief();
  }
}

void GuardController::Attack() { Invoke([this] { DelayForAttack(); }, 0.1f); }

void GuardController::DelayForAttack() {
  ChangeGuardActiveState(GuardState::Attacking);
  lastAttackTime = static_cast<float>(engine::GameTime().time());
}

void GuardController::GiveDamageToThief() { Invoke([this] { DamageDelay(); }, 0.01f); }

void GuardController::DamageDelay() {
  // The thief may have been dropped, arrested or beaten between the hit and this delayed call, so
  // all three are checked again.
  Theifcontroller* thief = nearestThief.get();
  if (!thief || thief->isArrested || thief->currentHealth <= 0) return;
  thief->hitByGuard = true;
  thief->ApplyDamage(attackDamage);
}

void GuardController::ResetPatrolState() {
  // RoleStep calls this on each step without a chase. Acting only after a chase or an attack keeps
  // it from restarting the current leg or cutting a wait short.
  if (guardActiveState == GuardState::Chasing || guardActiveState == GuardState::Attacking) {
    ChangeGuardActiveState(GuardState::Petroling);
    PatrolTo(currentPatrolIndex);
  }
}

void GuardController::ResetPatrolStateWithDelay() { Invoke([this] { ResetToPatrolState(); }, 0.5f); }

void GuardController::ResetToPatrolState() {
  // Unlike ResetPatrolState, this also ends a wait early. A leaving guard is skipped so that its
  // exit destination is not replaced by a patrol point.
  if (employeestate == Employeestate::Leaving || guardActiveState == GuardState::Petroling) return;
  ChangeGuardActiveState(GuardState::Petroling);
  PatrolTo(currentPatrolIndex);
}

void GuardController::SetNewTarget(engine::GameObject* target) {
  if (!target || !agent) return;
  EnableAgent();
  agent->isStopped = false;
  if (agent->isOnNavMesh()) agent->SetDestination(target->transform().position());
}

void GuardController::RotateGuardTowardDesPoint(engine::Vec3 desPoint) {
  const engine::Vec3 dir = desPoint - transform()->position();
  // Normalizing a vector of almost no length would give an unusable direction, so a guard already
  // at the point keeps its rotation.
  if (glm::length(dir) > 1e-4f) transform()->SetRotation(engine::LookRotation(glm::normalize(dir)));
}

void GuardController::OnEndDuty() {
  Employee::OnEndDuty();
  // ChaseThief set this mark, so it is taken off before the reference is dropped; afterwards the
  // guard could no longer reach the thief.
  if (nearestThief) nearestThief->isInFocus = false;
  nearestThief = nullptr;
  CleanUpBeforeLeave();
}

// Drops delayed calls such as ResetToPatrolState and clears leavingNow, so that HandleLeaving acts
// the next time RoleStep calls it.
void GuardController::CleanUpBeforeLeave() {
  if (agent && agent->enabled()) {
    StopAllRoutines();
    CancelInvoke();
    guardActiveState = GuardState::Waiting;
    leavingNow = false;
  }
}

void GuardController::HandleLeaving() {
  if (leavingNow) return;
  // RoleStep comes here on each step while leaving; the flag lets the exit be set up once.
  // Petroling is used below for its normal speed and walking animation, and DoPatrol does not run
  // because RoleStep returns first.
  leavingNow = true;
  CancelInvoke();
  ChangeGuardActiveState(GuardState::Petroling);
  if (agent) agent->isStopped = false;
  if (agent && agent->isOnNavMesh() && leavePoint) agent->SetDestination(leavePoint->transform().position());
}

void GuardController::SetWorkerToRuning() {
  if (!anim) return;
  anim->SetInteger("AnimationState", kRunning);
  anim->SetBool("isWalking", true);
  anim->SetBool("isTouch", false);
}

void GuardController::SetWorkerToAttack() {
  if (!anim) return;
  anim->SetInteger("AnimationState", kAttacking);
  anim->SetBool("isWalking", false);
  anim->SetBool("isTouch", true);
}

}  // namespace game
