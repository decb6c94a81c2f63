// The cleaner: waits for a dirty bank, then clears the trash points one circuit at a time.
#include "staff/cleaner.h"

#include "bank/bank_manager.h"
#include "engine/core/component_registry.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/state_steps.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "premises/bank_trash_manager.h"
#include "premises/trash_triggers.h"
#include "staff/cleaner_manager.h"

namespace game {

// Polls the bank's dirty flag while resting and, once it is set, builds a list of active trash
// points and walks it. DirtyScreenAssignment fills the list and resets the circuit,
// MoveToWorkPlace reaches the first point, and CleaningScreen does the rest. Two timers share that
// last step: waitToPick is the pause at one point, and servingTimer limits the time before the
// bank is checked again.
REGISTER_COMPONENT(Cleaner);

namespace {
constexpr float kReach = Employee::kArriveDistance;
constexpr float kPause = 1;

bool BankIsDirty() { return BankManager::instance && BankManager::instance->bankDirty; }
}  // namespace

void Cleaner::ReadFields(engine::FieldReader& f) {
  Employee::ReadFields(f);
  f("employeeName", employeeName);
}

void Cleaner::OnSpawn(std::shared_ptr<EmployeeSavableData> data, DeptWorkPlaceRef workPlace, float _servingTime,
                      float _managerCommunicationDelay) {
  Employee::OnSpawn(std::move(data), workPlace, _servingTime, _managerCommunicationDelay);
  workPlaceIndex = savableData ? savableData->workPointIndex : workPlace.workPlaceIndex;
  SettleAtSpawn();
  dirtyBank = BankIsDirty();
  if (!dirtyBank) ChangeEmployeeState(Employeestate::MovingToRestingPlace);
  SetWorkerToWalking();
}

void Cleaner::RegisterWithWorkManager() {
  if (CleanerManager* m = CleanerManager::instance) m->Register(this);
}

void Cleaner::UnRegisterWithWorkManager() {
  if (CleanerManager* m = CleanerManager::instance) m->Unregister(this);
}

void Cleaner::RoleStep() {
  static constexpr engine::StateSteps<Employeestate, Cleaner> kSteps{
      {{Employeestate::MovingToWorkPlace, &Cleaner::MoveToWorkPlace},
       {Employeestate::Waiting, &Cleaner::WaitingForDirtyScreen},
       {Employeestate::Serving, &Cleaner::CleaningScreen},
       {Employeestate::MovingToRestingPlace, &Cleaner::RestThenLook},
       {Employeestate::Rest, &Cleaner::WaitingForDirtyScreen},
       {Employeestate::WaitingForWorkPlaceToUnlock, &Cleaner::WorkPlaceIsLocked}},
      engine::NothingToDoIn{Employeestate::Leaving, Employeestate::SwitchingAgentSurface} + kTripStates};
  kSteps.Run(*this, employeestate);
}

void Cleaner::MoveToWorkPlace() {
  if (!workPoint) {
    // A circuit without a point to walk to: nothing to clean here, so rest and look again.
    ChangeEmployeeState(Employeestate::MovingToRestingPlace);
    return;
  }
  EnableAgent();
  if (WalkToward(workPoint, kReach)) ChangeEmployeeState(Employeestate::Serving);
}

void Cleaner::MoveToRestArea() {
  // The base call may change the state, so it is noted beforehand. The floor flag is cleared just
  // on the call where the walk turns into Rest.
  const bool wasWalking = employeestate == Employeestate::MovingToRestingPlace;
  Employee::MoveToRestArea();
  if (wasWalking && employeestate == Employeestate::Rest) isOnTopFloor = false;
}

void Cleaner::RestThenLook() {
  // Walking comes first so that an assignment made by the look afterwards replaces the rest state,
  // even halfway to the rest point.
  MoveToRestArea();
  WaitingForDirtyScreen();
}

void Cleaner::WaitingForDirtyScreen() {
  if (!CommunicationTimerRanOut()) return;
  dirtyBank = BankIsDirty();
  if (dirtyBank) {
    DirtyScreenAssignment();
    SetWorkerToWalking();
  }
}

void Cleaner::DirtyScreenAssignment() {
  roamPoints = 0;
  waitToPick = kPause;
  CleanerworkPoints.clear();
  if (BankTrashManager* trash = BankTrashManager::instance)
    for (engine::GameObject* point : trash->GetAllAvailableSpawnPoints())
      if (point && point->activeInHierarchy()) CleanerworkPoints.push_back(point);
  if (CleanerworkPoints.empty()) {
    engine::log::Warning("No available spawn points for cleaner assignment!");
    // The null point is a signal: the state still becomes MovingToWorkPlace, and MoveToWorkPlace
    // answers a missing point by sending the cleaner to rest.
    workPoint = nullptr;
  } else {
    workPoint = CleanerworkPoints.front();
  }
  ChangeEmployeeState(Employeestate::MovingToWorkPlace);
  SetWorkerToWalking();
}

void Cleaner::CleaningScreen() {
  servingTimer -= engine::GameTime().deltaTime();
  SetWorkerToWorking();
  // This can fire in the middle of a circuit. With servingTime 10 and a 15-second circuit, the
  // bank is checked at 10 seconds and, if still dirty, a fresh list is started from its first
  // point.
  if (servingTimer <= 0) {
    dirtyBank = BankIsDirty();
    if (dirtyBank) {
      DirtyScreenAssignment();
    } else {
      ChangeEmployeeState(Employeestate::MovingToRestingPlace);
      SetWorkerToWalking();
    }
    servingTimer = servingTime;
    return;
  }
  // A cleaner can be in Serving with no list, and the indexing below needs at least one entry.
  if (CleanerworkPoints.empty()) {
    ChangeEmployeeState(Employeestate::MovingToRestingPlace);
    return;
  }
  if (roamPoints < 0 || roamPoints >= static_cast<int>(CleanerworkPoints.size())) roamPoints = 0;
  engine::GameObject* point = CleanerworkPoints[static_cast<size_t>(roamPoints)].get();
  // A point that no longer exists counts as reached, so the cleaner pauses and moves on instead of
  // getting stuck on it.
  if (point && !WalkToward(point, kReach)) return;
  SetWorkerToPick();
  waitToPick -= engine::GameTime().deltaTime();
  if (waitToPick > 0) return;
  // One visit clears at most the first child; further trash on the same point waits for another
  // circuit.
  if (point && point->transform().childCount() > 0)
    if (auto* trash = point->transform().GetChild(0)->gameObject()->GetComponent<TrashTriggers>()) trash->DestroyTrash();
  ++roamPoints;
  if (roamPoints >= static_cast<int>(CleanerworkPoints.size())) {
    roamPoints = 0;
    // Zero makes the next call take the timer branch at the top, which chooses between a new
    // circuit and rest. With three points, roamPoints goes from 2 to 3 and then wraps to 0 here.
    servingTimer = 0;
  }
  EnableAgent();
  if (engine::GameObject* next = CleanerworkPoints[static_cast<size_t>(roamPoints)].get())
    if (agent && agent->isOnNavMesh()) agent->SetDestination(next->transform().position());
  SetWorkerToWalking();
  waitToPick = kPause;
}

}  // namespace game
