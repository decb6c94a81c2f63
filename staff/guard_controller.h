// GuardController: a hired security guard: patrols its place's circuit, chases the thief it is
// given during a robbery and hits it until it is arrested.
#pragma once
#include <string>
#include <vector>

#include "core/stall_watch.h"
#include "engine/core/ref.h"
#include "staff/employee.h"

namespace game {

// Patrols a circuit and hunts a thief during a robbery, on top of the duty cycle inherited from
// Employee. Two states work side by side: Employeestate says whether the guard is on duty or
// leaving, and GuardState says what it does while on duty. RoleStep reads both and calls the
// public steps below.
class Theifcontroller;

enum class GuardState { Waiting = 0, Petroling = 1, Chasing = 2, Attacking = 3 };

class GuardController : public Employee {
 public:
  std::string employeeName = "Security Guard";
  GuardState guardActiveState = GuardState::Waiting;
  std::vector<engine::Ref<engine::GameObject>> patrolPoints;
  float waitTime = 2;
  float chaseSpeed = 5;
  float normalSpeed = 3.5f;
  float rotationSpeed = 5;
  float attackDamage = 1;
  float attackDistance = 1.5f;
  float attackCooldown = 1;
  // Assigned from outside this class; the guard itself only clears it, on an arrest or at the end
  // of duty.
  engine::Ref<Theifcontroller> nearestThief;
  engine::Ref<engine::GameObject> guardPetrolPoints;
  float closestDistance = 0;
  // Far in the past, so the first attack does not have to wait for the cooldown.
  float lastAttackTime = -1e9f;
  int currentPatrolIndex = 0;
  // Stays -1 until OnSpawn; it indexes the guard manager's securityGuards.
  int workPlaceIndex = -1;
  bool leavingNow = false;
  // Time left at the current point, refilled from waitTime.
  float waitTimer = 0;
  bool faceTowardstarget = false;

  // "AnimationState" values of the guard's own moves.
  static constexpr int kRunning = 2, kAttacking = 3;

  void ReadFields(engine::FieldReader& f) override;
  void OnSpawn(std::shared_ptr<EmployeeSavableData> data, DeptWorkPlaceRef workPlace, float _servingTime,
               float _managerCommunicationDelay) override;
  void SetPosition() override { PlaceByState(); }
  void RegisterWithWorkManager() override;
  void UnRegisterWithWorkManager() override;
  void OnEndDuty() override;
  void OnHoverItems() override { ShowHoverName(employeeName, -1); }

  void StartMovingWithDelay();
  void ChaseOnStart();
  void ChangeGuardActiveState(GuardState state);
  void DoPatrol();
  void GuardWait(float);
  void MoveToNextPatrolPoint();
  void ChaseThief();
  void Attack();
  void DelayForAttack();
  void GiveDamageToThief();
  void DamageDelay();
  void ResetPatrolState();
  void ResetPatrolStateWithDelay();
  void ResetToPatrolState();
  void SetNewTarget(engine::GameObject* target);
  void RotateGuardTowardDesPoint(engine::Vec3 desPoint);
  void CleanUpBeforeLeave();
  void HandleLeaving();
  void SetWorkerToRuning();
  void SetWorkerToAttack();

 protected:
  void RoleStep() override;
  bool Frozen() const override;

 private:
  void PatrolTo(int index);
  // Started with each patrol leg and stopped for waits and chases, so it only judges walks between
  // points.
  StallWatch patrolWatch_;
};

}  // namespace game
