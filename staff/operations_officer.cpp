// The locker counter's clerk: the briefcase trip from the desk to a free locker.
#include "staff/operations_officer.h"

#include "bank/bank_locker_manager.h"
#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/state_steps.h"
#include "engine/core/transform.h"
#include "staff/operation_officer_manager.h"

namespace game {

REGISTER_COMPONENT(OperationsOfficer);

StaffRoleManagerBase* OperationsOfficer::RoleManager() const { return OperationOfficerManager::instance; }

// The shared states have run from the counter clerk's table by now; this table is the trip.
void OperationsOfficer::TripStep() {
  static constexpr engine::StateSteps<Employeestate, OperationsOfficer> kSteps{
      {{Employeestate::PickBriefCase, &OperationsOfficer::PickBriefCase},
       {Employeestate::MoveTowardLocker, &OperationsOfficer::MoveTowardLocker},
       {Employeestate::PlacedBriefCaseInLocker, &OperationsOfficer::PlaceBriefCaseInLocker}},
      engine::NothingToDoIn{Employeestate::MovingToWorkPlace, Employeestate::Waiting, Employeestate::Serving,
                            Employeestate::MovingToRestingPlace, Employeestate::Rest, Employeestate::Leaving,
                            Employeestate::SwitchingAgentSurface, Employeestate::WaitingForWorkPlaceToUnlock,
                            Employeestate::PickCashBox, Employeestate::MoveTowardSafe,
                            Employeestate::PlaceMoneyInSafe, Employeestate::MoveBackTowardWorkPoint,
                            Employeestate::PlaceMoneyBoxOnCounter, Employeestate::PickMoneyFromSafe}};
  kSteps.Run(*this, employeestate);
}

void OperationsOfficer::PickBriefCase() {
  PickUpBriefCaseFromCounter();
  SetWorkerToPickBoxAndWalk();
  if (WalkToward(restPoint, 0) || IsWithin(restPoint, kTurnAtRest)) FaceLike(restPoint);
}

void OperationsOfficer::PickUpBriefCaseFromCounter() {
  engine::GameObject* briefCase = briefCaseOnCounter.get();
  if (!briefCase) return;
  engine::log::Info("Picking up cash box: {}", briefCase->name);
  TakeInHand(*briefCase);
  briefCaseInHand = briefCase;
  briefCaseOnCounter = nullptr;
  employeestate = Employeestate::MoveTowardLocker;  // no animation change
}

void OperationsOfficer::MoveTowardLocker() {
  SetWorkerToPickBoxAndWalk();
  if (!LockerPoint) {
    // No free locker to walk to: back to the counter, the briefcase still in hand.
    ChangeEmployeeState(Employeestate::MovingToWorkPlace);
    return;
  }
  if (!WalkToward(LockerPoint, kLockerReach)) return;
  DisableAgent();
  ChangeEmployeeState(Employeestate::PlacedBriefCaseInLocker);
}

void OperationsOfficer::ReturnHeldBriefCase() {
  engine::GameObject* briefCase = briefCaseInHand.get();
  if (!HoldsInHand(briefCase)) return;
  if (BankLockerManager* vault = BankLockerManager::instance) {
    // The locker handed out is only a target, never marked taken, so there is nothing to give back.
    const int locker = LockerIndex >= 0 ? LockerIndex : vault->GetAvailableLockerPoint().second;
    if (locker >= 0) vault->PlaceBriefCase(briefCase, locker);
  }
  // The locker takes it into its placement point at once; still in hand means no locker took it.
  if (HoldsInHand(briefCase)) SetDownWhereStanding(briefCase);
  briefCaseInHand = nullptr;
  LockerPoint = nullptr;
  LockerIndex = -1;
}

void OperationsOfficer::UnRegisterWithWorkManager() {
  ReturnHeldBriefCase();
  CarryingClerk::UnRegisterWithWorkManager();
}

void OperationsOfficer::OnArrivedAtWork() { ReturnHeldBriefCase(); }

void OperationsOfficer::PlaceBriefCaseInLocker() {
  if (BankLockerManager::instance && briefCaseInHand)
    BankLockerManager::instance->PlaceBriefCase(briefCaseInHand.get(), LockerIndex);
  ChangeEmployeeState(Employeestate::MovingToWorkPlace);
}

}  // namespace game
