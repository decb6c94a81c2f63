// The counter clerks' shared steps: registration at the counter, walking to work and to rest.
#include "staff/counter_clerk.h"

#include "bank/bank_manager.h"
#include "bank/bank_reception_computer.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/core/state_steps.h"
#include "engine/core/time.h"
#include "staff/staff_role_manager.h"

namespace game {

namespace {
// Gives counter clerks their common course: sign on at the bank counter and with the role manager,
// walk to the work point, stand there and wait or serve. RoleStep runs the step for the current
// state and then TripStep on each call. Role differences come in through BankCounterIndex,
// RoleManager, OnArrivedAtWork and TripStep.
constexpr float kReach = 0.2f;
constexpr float kRefaceDelay = 0.2f;
}  // namespace

void CounterClerk::ReadFields(engine::FieldReader& f) {
  Employee::ReadFields(f);
  f("employeeName", employeeName);
}

void CounterClerk::OnSpawn(std::shared_ptr<EmployeeSavableData> data, DeptWorkPlaceRef workPlace, float _servingTime,
                           float _managerCommunicationDelay) {
  Employee::OnSpawn(std::move(data), workPlace, _servingTime, _managerCommunicationDelay);
  // workPlace was passed on as a copy and can still be read here, while data was moved from, so
  // the saved index comes from savableData.
  WorkPlaceIndex = savableData ? savableData->workPointIndex : workPlace.workPlaceIndex;
  SettleAtSpawn();
  SetWorkerToWalking();
}

void CounterClerk::RegisterWithWorkManager() {
  const int counter = BankCounterIndex();
  // A negative index means the role has no bank counter; it still registers with its role manager.
  if (counter >= 0 && BankManager::instance) BankManager::instance->AddCashierToCounter(counter, gameObject());
  if (StaffRoleManagerBase* m = RoleManager()) m->Register(this);
}

void CounterClerk::UnRegisterWithWorkManager() {
  const int counter = BankCounterIndex();
  if (counter >= 0 && BankManager::instance) BankManager::instance->RemoveCashierFromCounter(counter);
  if (StaffRoleManagerBase* m = RoleManager()) m->Unregister(this);
  // The counter drops a leaving clerk now, not next frame, so none of its routines resumes on it.
  if (BankReceptionComputer* computer = counter >= 0 ? BankReceptionComputer::WithCounterId(counter) : nullptr)
    computer->FindCashier();
}

void CounterClerk::MoveToWorkPlace() {
  if (!WalkToward(workPoint, kReach)) return;
  DisableAgent();
  ChangeEmployeeState(Employeestate::Waiting);
  PlaceAt(workPoint);
  StartRoutine(RotateToWorkPoint());
  // The hook runs last, when the clerk is already placed and in Waiting, so a state it sets is not
  // overwritten here.
  OnArrivedAtWork();
}

void CounterClerk::RoleStep() {
  static constexpr engine::StateSteps<Employeestate, CounterClerk> kSteps{
      {{Employeestate::MovingToWorkPlace, &CounterClerk::MoveToWorkPlace},
       {Employeestate::Waiting, &CounterClerk::WaitingForCustomer},
       {Employeestate::Serving, &CounterClerk::ServingCustomers},
       {Employeestate::MovingToRestingPlace, &CounterClerk::MoveToRestArea},
       {Employeestate::WaitingForWorkPlaceToUnlock, &CounterClerk::WorkPlaceIsLocked}},
      // The trips are the carrying clerk's own step, run next.
      engine::NothingToDoIn{Employeestate::Rest, Employeestate::Leaving, Employeestate::SwitchingAgentSurface} +
          kTripStates};
  kSteps.Run(*this, employeestate);
  // Running after the table lets a trip begin in the same call in which the step above changed the
  // state.
  TripStep();
}

engine::Routine CounterClerk::RotateToWorkPoint() {
  co_await engine::Wait{kRefaceDelay};
  FaceLike(workPoint);
}

void CounterClerk::WaitingForCustomer() { CommunicationTimerRanOut(); }

void CounterClerk::ServingCustomers() {
  servingTimer -= engine::GameTime().deltaTime();
  // Nothing here reacts to the timer reaching zero or refills it, so it keeps falling below zero
  // until other code sets it.
  SetWorkerToWorking();
}

}  // namespace game
