// The technician: walks to its work point, then repairs the listed broken scanners one by one.
#include "staff/technician.h"

#include <algorithm>

#include "bank/card_machine.h"
#include "engine/core/component_registry.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/core/state_steps.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "staff/technician_manager.h"

namespace game {

// Runs a repair worker as a per-frame state machine built around a claim on one scanner.
// TryAssignScanner goes through TechnicianManager's brokenScanners and marks its find as taken;
// MoveToWorkPlaceAndHandleFlow walks there and starts RepairRoutine, whose end in FinishRepair
// looks for the next job. With no job the worker goes to the rest point and keeps looking from
// there. The claim is held in two places, assignedScanner here and isBeingRepairedByTech on the
// machine, so giving it up means clearing both.
REGISTER_COMPONENT(Technician);

namespace {
constexpr float kReach = 0.2f;
}

void Technician::ReadFields(engine::FieldReader& f) {
  Employee::ReadFields(f);
  f("employeeName", employeeName)("repairDuration", repairDuration)("postSpawnWait", postSpawnWait);
  f("arriveTolerance", arriveTolerance);
}

void Technician::OnSpawn(std::shared_ptr<EmployeeSavableData> data, DeptWorkPlaceRef workPlace, float _servingTime,
                         float _managerCommunicationDelay) {
  Employee::OnSpawn(std::move(data), workPlace, _servingTime, _managerCommunicationDelay);
  // A saved employee keeps its stored work point; the passed workPlace index is used only when
  // there is no saved data. The data argument was moved into the base call, so this reads
  // savableData.
  workPlaceIndex = savableData ? savableData->workPointIndex : workPlace.workPlaceIndex;
  SettleAtSpawn();
  ChangeEmployeeState(Employeestate::MovingToWorkPlace);
  reachedWorkPoint = false;
  postSpawnTimer = postSpawnWait;
}

void Technician::SetPosition() {
  if (employeestate != Employeestate::Waiting) PlaceByState();
}

void Technician::RegisterWithWorkManager() {
  if (TechnicianManager* m = TechnicianManager::instance) m->Register(this);
}

// A technician sent away stops working at once: its repair ends and its claim goes back to the list.
void Technician::UnRegisterWithWorkManager() {
  if (TechnicianManager* m = TechnicianManager::instance) m->Unregister(this);
  if (repair_) StopRoutine(repair_);
  repair_ = {};
  // A stopped routine never gets to FinishRepair, so the flag is cleared here; left true, it would
  // make StartRepair refuse the next repair.
  isRepairing = false;
  ReleaseScanner();
}

void Technician::ReleaseScanner() {
  if (assignedScanner) assignedScanner->isBeingRepairedByTech = false;
  assignedScanner = nullptr;
}

void Technician::RoleStep() {
  static constexpr engine::StateSteps<Employeestate, Technician> kSteps{
      {{Employeestate::MovingToWorkPlace, &Technician::MoveToWorkPlaceAndHandleFlow},
       {Employeestate::MovingToRestingPlace, &Technician::MoveToRestArea},
       {Employeestate::Rest, &Technician::RestLookingForScanners}},
      engine::NothingToDoIn{Employeestate::Waiting, Employeestate::Serving, Employeestate::Leaving,
                            Employeestate::SwitchingAgentSurface, Employeestate::WaitingForWorkPlaceToUnlock} +
          kTripStates};
  kSteps.Run(*this, employeestate);
}

void Technician::RestLookingForScanners() {
  // Runs each frame at rest. When nothing is broken, TryAssignScanner ends in MoveToRest, which
  // returns at once because alreadyInResting is set, so the worker stays put.
  if (!assignedScanner) TryAssignScanner();
}

engine::Transform* Technician::GetFixTargetTransform() const {
  CardMachine* scanner = assignedScanner.get();
  if (!scanner) return nullptr;
  return scanner->fixingPoint ? &scanner->fixingPoint->transform() : scanner->transform();
}

void Technician::MoveToWorkPlaceAndHandleFlow() {
  EnableAgent();
  // A non-null target means a scanner is claimed, so this one state serves both the trip to a
  // repair and the first walk to the work point.
  if (engine::Transform* target = GetFixTargetTransform()) {
    if (!agent) return;
    agent->stoppingDistance = 0;
    // A new destination is sent only when the current one is more than 0.05 away from the target,
    // which also covers a claim made while the agent was off the mesh.
    if (agent->isOnNavMesh() && glm::length(agent->destination() - target->position()) > 0.05f)
      agent->SetDestination(target->position());
    if (agent->isOnNavMesh() && agent->remainingDistance() > arriveTolerance) return;
    DisableAgent();
    transform()->SetPositionAndRotation(target->position(), target->rotation());
    // The state stays MovingToWorkPlace during the repair, so this can be reached again each
    // frame; StartRepair ignores the repeats while isRepairing is true.
    StartRepair();
    return;
  }
  if (!workPoint) return;
  if (agent) agent->stoppingDistance = 0;
  if (!reachedWorkPoint) {
    if (!WalkToward(workPoint, kReach)) return;
    reachedWorkPoint = true;
    DisableAgent();
    SetWorkerToIdle();
    return;
  }
  // The wait runs only after arrival, so a slow walk does not use it up.
  postSpawnTimer -= engine::GameTime().deltaTime();
  if (postSpawnTimer <= 0) TryAssignScanner();
}

void Technician::TryAssignScanner() {
  TechnicianManager* m = TechnicianManager::instance;
  CardMachine* found = nullptr;
  if (m)
    for (const auto& s : m->brokenScanners)
      if (s && s->machineDamaged && !s->isBeingRepairedByTech) {
        found = s.get();
        break;
      }
  if (!found) {
    MoveToRest();
    return;
  }
  assignedScanner = found;
  // Marked at once so that another technician going through the same list passes over this
  // machine.
  found->isBeingRepairedByTech = true;
  SetWorkerToWalking();
  EnableAgent();
  if (engine::Transform* target = GetFixTargetTransform(); target && agent && agent->isOnNavMesh())
    agent->SetDestination(target->position());
  ChangeEmployeeState(Employeestate::MovingToWorkPlace);
  alreadyInResting = false;
}

void Technician::MoveToRest() {
  if (alreadyInResting) return;
  ChangeEmployeeState(Employeestate::MovingToRestingPlace);
  SetWorkerToWalking();
  EnableAgent();
  if (restPoint && agent && agent->isOnNavMesh()) agent->SetDestination(restPoint->transform().position());
}

void Technician::MoveToRestArea() {
  EnableAgent();
  if (!agent || !restPoint) return;
  agent->stoppingDistance = 0;
  if (agent->isOnNavMesh() && glm::length(agent->destination() - restPoint->transform().position()) > 0.05f)
    agent->SetDestination(restPoint->transform().position());
  if (agent->isOnNavMesh() && agent->remainingDistance() > kReach) return;
  alreadyInResting = true;
  SetWorkerToIdle();
  DisableAgent();
  ChangeEmployeeState(Employeestate::Rest);
  isOnTopFloor = false;
  FaceLike(restPoint);
}

void Technician::StartRepair() {
  if (!isRepairing) repair_ = StartRoutine(RepairRoutine());
}

engine::Routine Technician::RepairRoutine() {
  isRepairing = true;
  SetWorkerToWorking();
  co_await engine::Wait{repairDuration};
  // The handle is dropped before FinishRepair, since this routine is about to end and must not be
  // stopped later through it.
  repair_ = {};
  FinishRepair();
}

void Technician::FinishRepair() {
  // The scanner mends itself as a hammer repair does: model, smoke, counts and the broken list.
  if (CardMachine* scanner = assignedScanner.get()) scanner->RepairByTechnician();
  assignedScanner = nullptr;
  isRepairing = false;
  reachedWorkPoint = false;
  postSpawnTimer = postSpawnWait;
  if (employeestate != Employeestate::Leaving) TryAssignScanner();
}

}  // namespace game
