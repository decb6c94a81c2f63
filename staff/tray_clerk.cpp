// The cash-tray trip: lift the tray, walk to the safe, wait while the stacks move, bring it back.
#include "staff/tray_clerk.h"

#include "bank/bank_reception_computer.h"
#include "bank/bank_reception_staffing.h"
#include "bank/money_box.h"
#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/routine.h"
#include "engine/core/state_steps.h"
#include "engine/core/transform.h"

namespace game {

void TrayClerk::GetCounterRef(engine::GameObject* counter, int id) {
  Reception() = counter;
  counterId = id;
}

BankReceptionComputer* TrayClerk::Computer() {
  engine::GameObject* counter = Reception().get();
  return counter ? counter->GetComponent<BankReceptionComputer>() : nullptr;
}

bool TrayClerk::HoldsTray() const { return HoldsInHand(cashBoxInHand.get()); }

// The shared states have run from the counter clerk's table by now; this table is the trip.
void TrayClerk::TripStep() {
  static constexpr engine::StateSteps<Employeestate, TrayClerk> kSteps{
      {{Employeestate::PickCashBox, &TrayClerk::PickCashBox},
       {Employeestate::MoveTowardSafe, &TrayClerk::MoveTowardSafe},
       {Employeestate::MoveBackTowardWorkPoint, &TrayClerk::MoveBackToCounter},
       {Employeestate::PlaceMoneyBoxOnCounter, &TrayClerk::PlacedMoneyBoxOnCounter}},
      // At the safe (PlaceMoneyInSafe, PickMoneyFromSafe) the wait runs as a routine.
      engine::NothingToDoIn{Employeestate::MovingToWorkPlace, Employeestate::Waiting, Employeestate::Serving,
                            Employeestate::MovingToRestingPlace, Employeestate::Rest, Employeestate::Leaving,
                            Employeestate::SwitchingAgentSurface, Employeestate::WaitingForWorkPlaceToUnlock,
                            Employeestate::PlaceMoneyInSafe, Employeestate::PickMoneyFromSafe,
                            Employeestate::PickBriefCase, Employeestate::MoveTowardLocker,
                            Employeestate::PlacedBriefCaseInLocker}};
  kSteps.Run(*this, employeestate);
}

void TrayClerk::PickCashBox() {
  PickUpCashBoxFromCounter();
  SetWorkerToPickBoxAndWalk();
  if (WalkToward(restPoint, 0) || IsWithin(restPoint, kTurnAtRest)) FaceLike(restPoint);
}

void TrayClerk::PickUpCashBoxFromCounter() {
  engine::GameObject* tray = cashBoxOnCounter.get();
  if (!tray) return;
  engine::log::Info("Picking up cash box: {}", tray->name);
  if (BankReceptionComputer* computer = Computer()) {
    computer->MoneyBox = nullptr;
    computer->boxPointOccupied = false;
  }
  TakeInHand(*tray);
  cashBoxInHand = tray;
  cashBoxOnCounter = nullptr;
  ChangeEmployeeState(Employeestate::MoveTowardSafe);
}

void TrayClerk::MoveTowardSafe() {
  SetWorkerToPickBoxAndWalk();
  if (!WalkToward(SafePoint, kSafeReach)) return;
  DisableAgent();
  if (anim) anim->speed = 0;
  ChangeEmployeeState(StateAtSafe());
  TransferAtSafe(cashBoxInHand.get(), SafeIndex);
  StartRoutine(WaitAndChangeState());
}

engine::Routine TrayClerk::WaitAndChangeState() {
  co_await engine::Wait{kSafeWait};
  ChangeEmployeeState(Employeestate::MoveBackTowardWorkPoint);
  if (anim) anim->speed = 1;
}

void TrayClerk::MoveBackToCounter() {
  SetWorkerToPickBoxAndWalk();
  if (!WalkToward(restPoint, kBackAtCounter)) return;
  FaceLike(restPoint);
  ChangeEmployeeState(Employeestate::PlaceMoneyBoxOnCounter);
}

void TrayClerk::HandTrayToCounter(BankReceptionComputer& computer) {
  engine::GameObject* tray = cashBoxInHand.get();
  computer.MoneyBox = tray ? tray->GetComponent<game::MoneyBox>() : nullptr;
  computer.boxPointOccupied = true;
  computer.MoveTowardCounterPoint();
  // The trip is over whatever the tray holds: a tray back still full (the safe filled up) or still
  // empty (the safe ran dry) may start the next trip instead of blocking the counter for good.
  computer.staffing->isPickCashBox = false;
  computer.staffing->isPickWithdrawCashBoxl = false;
}

void TrayClerk::ReturnHeldTray() {
  if (!HoldsTray()) return;
  if (anim) anim->speed = 1;
  BankReceptionComputer* computer = Computer();
  if (computer && !computer->MoneyBox) {
    HandTrayToCounter(*computer);
    return;
  }
  // The counter has a tray of its own by now: this one is set down where the clerk stands, so
  // neither it nor its stacks leave with the figure.
  SetDownWhereStanding(cashBoxInHand.get());
}

void TrayClerk::OnArrivedAtWork() { ReturnHeldTray(); }

void TrayClerk::PlacedMoneyBoxOnCounter() {
  SetWorkerToIdle();
  DisableAgent();
  BankReceptionComputer* computer = Computer();
  if (!computer) return;  // tried again next frame
  HandTrayToCounter(*computer);
  ChangeEmployeeState(Employeestate::MovingToWorkPlace);
}

void TrayClerk::UnRegisterWithWorkManager() {
  ReturnHeldTray();
  CarryingClerk::UnRegisterWithWorkManager();
}

}  // namespace game
