// BankReceptionStaffing: the counter's clerk handed each seated visitor and serving it while the
// player is away, and sent to rest while the player holds the seat; and the hub's forwarders to it.
#include <fmt/format.h>

#include "bank/bank_brief_case.h"
#include "bank/bank_customer.h"
#include "bank/bank_customer_manager.h"
#include "bank/bank_locker_manager.h"
#include "bank/bank_manager.h"
#include "bank/bank_reception_camera.h"
#include "bank/bank_reception_computer.h"
#include "bank/bank_reception_tray.h"
#include "bank/bank_reception_identity.h"
#include "bank/bank_reception_seat.h"
#include "bank/bank_reception_serving.h"
#include "bank/bank_reception_staffing.h"
#include "bank/card_machine.h"
#include "bank/money_box.h"
#include "core/game_events.h"
#include "core/game_manager.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/core/transform.h"
#include "staff/cashier_officer.h"
#include "staff/operations_officer.h"
#include "staff/service_officer.h"
#include "staff/teller.h"

namespace game {

namespace {
// Clerk service runs as routines on the counter computer. HandleEmployeeBehavior either fetches a
// visitor into empCustomerRef or, when the clerk is waiting, starts the routine for the counter
// type. Each routine marks the clerk as serving, waits its servingTime, then checks clerk, seat
// and visitor again, because the player may have sat down or the clerk been replaced meanwhile.
// Cash clerks also carry a full or empty tray between desk and safe, guarded by the isPick flags.
// SendClerkToRest and SendClerkBackToWork move the clerk, and a running service respects that.
constexpr float kTrayHandOverDelay = 1;
// Account openings counted before the one that asks for a review: the step from 9 to 10 triggers
// it. The same limit keeps the service officer waiting up to 9 and lets it return to work from 10.
constexpr int kReviewAt = 9;

// Points into the manager's own record, so the increment in ServiceOfficerServe changes that
// record and not a copy. Null without a manager or a record.
BankManager::BankSavableData* BankRecord() {
  return BankManager::instance && BankManager::instance->bankSaveableData ? &*BankManager::instance->bankSaveableData
                                                                          : nullptr;
}
// Null both for an empty seat and for a clerk lacking this role, so a clerk of the wrong kind is
// treated as none.
template <class Role>
Role* ClerkAs(const engine::Ref<engine::GameObject>& clerk) {
  return clerk ? clerk->GetComponent<Role>() : nullptr;
}
}  // namespace

// accOpenCashier holds the clerk of whichever counter this is, not only account opening. A counter
// type outside these four yields null, which keeps the clerk code idle there.
Employee* BankReceptionStaffing::CounterClerkRole() const {
  switch (computer.counterType) {
    case BankCounterType::Deposit: return ClerkAs<CashierOfficer>(accOpenCashier);
    case BankCounterType::Withdraw: return ClerkAs<Teller>(accOpenCashier);
    case BankCounterType::AccountOpening: return ClerkAs<ServiceOfficer>(accOpenCashier);
    case BankCounterType::LockerCounter: return ClerkAs<OperationsOfficer>(accOpenCashier);
    default: return nullptr;
  }
}

// Tells the clerk which counter it works for. The counter type is tested along with the role, and
// an account opening clerk gets no link here.
void BankReceptionStaffing::LinkCashierRole() {
  if (auto* cashier = computer.counterType == BankCounterType::Deposit ? ClerkAs<CashierOfficer>(accOpenCashier) : nullptr) {
    cashier->bankDepositReception = computer.gameObject();
    cashier->counterId = computer.counterId;
  } else if (auto* teller = computer.counterType == BankCounterType::Withdraw ? ClerkAs<Teller>(accOpenCashier) : nullptr) {
    teller->GetCounterRef(computer.gameObject(), computer.counterId);
  } else if (auto* ops = computer.counterType == BankCounterType::LockerCounter ? ClerkAs<OperationsOfficer>(accOpenCashier) : nullptr) {
    ops->GetCounterRef(computer.gameObject(), computer.counterId);
  }
}

bool BankReceptionStaffing::ScannerWhole() const { return !computer.identity->MachineDamaged; }

// A clerk that started a service is still this counter's when the service resumes; one fired or
// replaced meanwhile is left alone and its visitor stays for whoever serves next.
// The clerk goes back to waiting unless the seat sent it to rest while it served.
void BankReceptionStaffing::EndClerkService(Employee& clerk) {
  if (clerk.employeestate == Employeestate::Serving) clerk.ChangeEmployeeState(Employeestate::Waiting);
}

bool BankReceptionStaffing::StillCounterClerk(const Employee* clerk) const {
  // Fails for a null clerk, for one who is no longer the clerk held in accOpenCashier, and for one
  // on the way out.
  return clerk && accOpenCashier.get() == clerk->gameObject() && clerk->employeestate != Employeestate::Leaving;
}

void BankReceptionStaffing::HandleEmployeeBehavior() {
  Employee* clerk = CounterClerkRole();
  // While the player holds the seat or the scanner is damaged, no visitor is fetched and no
  // service begins.
  if (!clerk || computer.seat->enterCounter || !ScannerWhole()) return;
  if (!empCustomerRef) {
    computer.StartRoutine(DelayedAssignToClerk());
  } else if (clerk->employeestate == Employeestate::Waiting) {
    StartClerkServe();
  }
}

void BankReceptionStaffing::StartClerkServe() {
  switch (computer.counterType) {
    case BankCounterType::Deposit: computer.StartRoutine(cashierOfficerServe()); break;
    case BankCounterType::Withdraw: computer.StartRoutine(TellerServe()); break;
    case BankCounterType::AccountOpening: computer.StartRoutine(ServiceOfficerServe()); break;
    case BankCounterType::LockerCounter: computer.StartRoutine(OperationsOfficerServe()); break;
    default: break;
  }
}

// One hand-over serves all four roles; the table's four names are the same routine.
engine::Routine BankReceptionStaffing::DelayedAssignToClerk() {
  // The clerk is looked up again after this wait, since it may have changed by the end of the
  // frame.
  co_await engine::EndOfFrame{};
  engine::GameObject* next =
      BankCustomerManager::instance ? BankCustomerManager::instance->ReturnCustomerToReception(computer.counterId) : nullptr;
  empCustomerRef = next ? next->GetComponent<BankCustomer>() : nullptr;
  if (!empCustomerRef && !backupCustomerRef) co_return;
  backupCustomerRef = empCustomerRef;
  Employee* clerk = CounterClerkRole();
  // Starts the service at once, without waiting for another call of HandleEmployeeBehavior.
  if (clerk && clerk->employeestate == Employeestate::Waiting && empCustomerRef) StartClerkServe();
}

void BankReceptionStaffing::CountClerkService(const char* event) {
  computer.identity->ServedCustomerCount += 1;
  if (computer.identity->cardMachine) computer.identity->cardMachine->customerServed();
  LogEvent(event);
  if (BankManager::instance) BankManager::instance->CheckTrashStatus();
}

// Served visitors are dropped before the reference is read, so null covers both a visitor who is
// gone and one the player served during a wait. The routines use it as their test for work still
// to do.
BankCustomer* BankReceptionStaffing::ClerkCustomer() {
  computer.ForgetServedVisitors();
  return empCustomerRef.get();
}

// The visitor leaves served by the clerk, with the player's reward; false when it is gone. The seat
// forgets it too, so a player who sits down next finds no card to confirm for it.
bool BankReceptionStaffing::SendServedVisitorOut() {
  BankCustomer* visitor = ClerkCustomer();
  if (!visitor) return false;
  // Taken from the visitor before the reward step and before the reference is dropped.
  computer.serving->TotalAmount = visitor->totalAmount;
  visitor->MoveTowardExitPoint();
  computer.ApplyStandardReward();
  computer.ForgetServedVisitors();
  return true;
}

// Two outcomes depend on the tray. With no free slot, the clerk is given the tray to carry to a
// safe. With a free one, the visitor is served and the note stack goes into that slot. The slot is
// reserved before the wait, so each later path must fill it or give it back.
engine::Routine BankReceptionStaffing::cashierOfficerServe() {
  auto* officer = ClerkAs<CashierOfficer>(accOpenCashier);
  game::MoneyBox* tray = computer.deskTray->MoneyBox.get();
  if (!officer || !tray) co_return;
  tray->transform()->localScale = {0.9f, 1, 1};
  const auto [slot, slotIndex] = tray->GetAvailablePoint();
  const auto [safe, safeIndex] = BankLockerManager::instance ? BankLockerManager::instance->GetAvailableSafePoint()
                                                             : std::pair<engine::Transform*, int>{nullptr, -1};
  safepoint = safe ? safe->gameObject() : nullptr;
  if (!safe) officer->ChangeEmployeeState(Employeestate::Waiting);
  officer->GetSafePoint(safepoint.get(), safeIndex);
  // Held as references across the waits, so the tray and clerk can be tested again before they are
  // used.
  engine::Ref<game::MoneyBox> trayRef = tray;
  engine::Ref<CashierOfficer> started = officer;
  bool slotUsed = false;
  // The clerk is still Waiting during the hand-over delay, so HandleEmployeeBehavior can start
  // this routine again. isPickCashBox stops that run from handing over the tray twice.
  if (slotIndex == -1 && safe && !isPickCashBox) {
    officer->GetCashBox(tray->gameObject());
    isPickCashBox = true;
    co_await engine::Wait{kTrayHandOverDelay};
    if (StillCounterClerk(started)) started->ChangeEmployeeState(Employeestate::PickCashBox);
    else isPickCashBox = false;  // the clerk left before lifting it: the tray stays for the next one
  } else if (ScannerWhole() && computer.deskTray->MoneyBox && slotIndex != -1 && !computer.seat->enterCounter && ClerkCustomer()) {
    isPickCashBox = false;
    if (computer.serving->NoteStack) computer.serving->NoteStack->SetActive(true);
    officer->ChangeEmployeeState(Employeestate::Serving);
    co_await engine::Wait{officer->servingTime};
    if (StillCounterClerk(started)) {
      EndClerkService(*started);
      // The player took the seat or served the visitor meanwhile, or the tray was lifted: nothing is served.
      if (computer.deskTray->MoneyBox && !computer.seat->enterCounter && ClerkCustomer()) {
        computer.StopCashAnimation();
        if (computer.seat->receptionCamScript && slot) computer.seat->receptionCamScript->NoteMoveTowardMoneyBoxPoint(slot->gameObject());
        // Stays false when no visitor could be sent out, and the last line then frees the slot.
        slotUsed = SendServedVisitorOut();
        CountClerkService("cashierOfficerServe");
      }
    }
  }
  // A reserved slot that received no stack is given back, whichever way the service ended.
  if (!slotUsed && slotIndex != -1 && trayRef) trayRef->UnoccupyPoint(slot, slotIndex);
}

// An empty tray is sent to be filled from an occupied safe, and that run ends without paying. The
// visitor is kept and is paid by a later run that finds money in the tray.
engine::Routine BankReceptionStaffing::TellerServe() {
  auto* teller = ClerkAs<Teller>(accOpenCashier);
  game::MoneyBox* tray = computer.deskTray->MoneyBox.get();
  if (!teller || !tray) co_return;
  tray->transform()->localScale = {0.9f, 1, 1};
  if (!tray->CheckMoneyInbox()) {
    const auto [safe, safeIndex] = BankLockerManager::instance ? BankLockerManager::instance->GetOccupiedSafePoint()
                                                               : std::pair<engine::Transform*, int>{nullptr, -1};
    safePointForTeller = safe ? safe->gameObject() : nullptr;
    // With no occupied safe there is nothing to fetch. The flag covers the delay below, when the
    // teller still counts as waiting and could be handed the tray again.
    if (!safe || isPickWithdrawCashBoxl) co_return;
    teller->GetCashBox(tray->gameObject());
    isPickWithdrawCashBoxl = true;
    engine::Ref<Teller> handed = teller;
    co_await engine::Wait{kTrayHandOverDelay};
    if (StillCounterClerk(handed)) {
      handed->ChangeEmployeeState(Employeestate::PickCashBox);
      handed->GetSafePoint(safePointForTeller.get(), safeIndex);
    } else {
      // The teller left before lifting the tray, so the next one may be given it.
      isPickWithdrawCashBoxl = false;
    }
    co_return;
  }
  if (!ScannerWhole()) co_return;
  // Money in the tray means the trip to the safe is over, so a later empty tray can start a new
  // one.
  isPickWithdrawCashBoxl = false;
  engine::Ref<Teller> started = teller;
  teller->ChangeEmployeeState(Employeestate::Serving);
  co_await engine::Wait{teller->servingTime};
  if (!StillCounterClerk(started)) co_return;
  EndClerkService(*started);
  // The player took the seat or the visitor is gone: the player serves it, nothing is paid twice.
  if (computer.seat->enterCounter || !ClerkCustomer() || !computer.deskTray->MoneyBox || !computer.deskTray->MoneyBox->CheckMoneyInbox()) co_return;
  // One stack leaves the tray per payout, whatever the visitor's amount. CheckMoneyInbox has just
  // passed, so there is a stack to take.
  computer.deskTray->MoneyBox->deleteNoteStack(computer.deskTray->MoneyBox->GetLastOccupiedIndex());
  SendServedVisitorOut();
  CountClerkService("TellerServe");
}

engine::Routine BankReceptionStaffing::ServiceOfficerServe() {
  auto* officer = ClerkAs<ServiceOfficer>(accOpenCashier);
  if (!officer) co_return;
  if (!ScannerWhole() || !ClerkCustomer()) {
    officer->ChangeEmployeeState(Employeestate::Waiting);
    co_return;
  }
  engine::Ref<ServiceOfficer> started = officer;
  officer->ChangeEmployeeState(Employeestate::Serving);
  co_await engine::Wait{officer->servingTime};
  if (!StillCounterClerk(started)) co_return;
  EndClerkService(*started);
  // SendServedVisitorOut is reached only with the player away, and its false result also stops the
  // count for a visitor who is gone.
  if (computer.seat->enterCounter || !SendServedVisitorOut()) co_return;
  CountClerkService("ServiceOfficerServe");
  // Counting goes on while the total is at or below the limit, so it stops one above: with a limit
  // of 12, the last step is 12 to 13.
  if (BankManager::BankSavableData* bank = BankRecord(); bank && bank->OpenAccCustomerServed <= computer.serving->MaxAccOpenServed) {
    const int before = bank->OpenAccCustomerServed;
    bank->OpenAccCustomerServed += 1;
    // Compared with the value before the increment, so it holds for a single service, the one that
    // takes the count from 9 to 10.
    if (before == kReviewAt && GameManager::instance) GameManager::instance->callWaitForAppReviewCoroutine();
  }
}

engine::Routine BankReceptionStaffing::OperationsOfficerServe() {
  auto* officer = ClerkAs<OperationsOfficer>(accOpenCashier);
  if (!officer || !ScannerWhole() || computer.seat->enterCounter) co_return;
  engine::Ref<OperationsOfficer> started = officer;
  officer->ChangeEmployeeState(Employeestate::Serving);
  co_await engine::Wait{officer->servingTime};
  if (!StillCounterClerk(started)) co_return;
  if (computer.seat->enterCounter || !ClerkCustomer()) {
    EndClerkService(*started);
    co_return;
  }
  // The last visitor present decides. ClerkCustomer has just returned empCustomerRef, so its
  // action overrides those of the other two.
  for (const engine::Ref<BankCustomer>& c : {computer.bankCustomer, backupCustomerRef, empCustomerRef})
    if (c) computer.serving->selectedAction = c->GetLockerCustomerAction();
  // Asked before LockerDepositCus sends the visitor out and rewards the player, so a deposit with
  // no locker is neither paid nor counted.
  if (computer.serving->selectedAction == "Locker Deposit" && !computer.LockerFreeForDeposit()) {
    EndClerkService(*started);
    computer.TurnAwayDepositForFullLockers(*ClerkCustomer());
  } else if (computer.serving->selectedAction == "Locker Deposit") LockerDepositCus();
  else if (computer.serving->selectedAction == "Locker Withdraw") LockerWithDrawCus();
}

// The visitor leaves first, then the officer is given the briefcase and a locker to take it to.
// The case is the one on the desk, or a new one if the player never opened the locker panel for
// this visitor.
void BankReceptionStaffing::LockerDepositCus() {
  SendServedVisitorOut();
  auto* officer = ClerkAs<OperationsOfficer>(accOpenCashier);
  if (officer) officer->ChangeEmployeeState(Employeestate::Waiting);
  CountClerkService("OperationsOfficerServeDepositCus");
  if (!computer.serving->spawnedBriefCase && !computer.serving->briefCase.empty() && computer.serving->briefCaseSpawnedPoint) {
    engine::Transform& at = computer.serving->briefCaseSpawnedPoint->transform();
    computer.serving->spawnedBriefCase = engine::Instantiate(computer.serving->briefCase, at.position(), at.rotation(), &at);
  }
  if (!officer) return;
  // The case is handed over before the state changes to PickBriefCase, so the officer has it when
  // that state begins.
  officer->GetBriefCase(computer.serving->spawnedBriefCase.get());
  officer->ChangeEmployeeState(Employeestate::PickBriefCase);
  const auto [locker, lockerIndex] = BankLockerManager::instance ? BankLockerManager::instance->GetAvailableLockerPoint()
                                                                 : std::pair<engine::Transform*, int>{nullptr, -1};
  lockerpointForOperationOfficer = locker ? locker->gameObject() : nullptr;
  officer->GetLockerPoint(lockerpointForOperationOfficer.get(), lockerIndex);
  if (auto* bag = computer.serving->spawnedBriefCase ? computer.serving->spawnedBriefCase->GetComponent<BankBriefCase>() : nullptr) bag->openDoor(0, 2);
  DeleteSpawneditemsEmployee();
}

void BankReceptionStaffing::LockerWithDrawCus() {
  // Only a visitor nobody has served yet empties a locker.
  BankCustomer* visitor = ClerkCustomer();
  // Stops before the reward and before GetLockerPoint, so a visitor already served costs no locker
  // and earns nothing.
  if (!visitor) return;
  computer.serving->TotalAmount = visitor->totalAmount;
  computer.ApplyStandardReward();
  if (auto* officer = ClerkAs<OperationsOfficer>(accOpenCashier)) officer->ChangeEmployeeState(Employeestate::Waiting);
  CountClerkService("OperationsOfficerWithDrawCus");
  engine::Transform* locker = BankLockerManager::instance ? BankLockerManager::instance->GetLockerPoint() : nullptr;
  visitor->MoveTowardsLockerRoom(locker);
  // Comes after the visitor has been sent to the locker room, so the counter can let go of it and
  // take the next one.
  computer.ForgetServedVisitors();
}

// Clears the valuables but keeps the briefcase, which the officer is about to carry to the locker;
// DeleteSpawneditems would destroy it.
void BankReceptionStaffing::DeleteSpawneditemsEmployee() {
  for (const auto& point : computer.serving->lockerItemsSpawnPoints)
    if (point)
      for (engine::Transform* child : point->transform().children()) engine::Destroy(child->gameObject());
  computer.serving->lockerItemsSpawned = false;
}

// Each role has its own condition in the bank's record. A clerk sent off in mid-service keeps the
// resting state, because EndClerkService changes only a clerk that is still Serving.
void BankReceptionStaffing::SendClerkToRest() {
  Employee* clerk = CounterClerkRole();
  const BankManager::BankSavableData* bank = BankRecord();
  if (!clerk || !bank) return;
  bool rest = false;
  switch (computer.counterType) {
    case BankCounterType::Deposit: rest = bank->CounterReadyForCashierOfficer; break;
    case BankCounterType::Withdraw: rest = bank->CounterReadyForTeller; break;
    case BankCounterType::AccountOpening: rest = bank->OpenAccCustomerServed >= computer.serving->MaxAccOpenServed; break;
    case BankCounterType::LockerCounter:
      // The officer may be carrying a briefcase in its other states, and those are left to finish.
      rest = bank->CounterReadyForOpOfficer &&
             (clerk->employeestate == Employeestate::Waiting || clerk->employeestate == Employeestate::Serving);
      break;
    default: break;
  }
  if (rest) clerk->ChangeEmployeeState(Employeestate::MovingToRestingPlace);
}

void BankReceptionStaffing::SendClerkBackToWork() {
  Employee* clerk = CounterClerkRole();
  const BankManager::BankSavableData* bank = BankRecord();
  if (!clerk || !bank) return;
  bool work = false;
  switch (computer.counterType) {
    // This limit differs from the one for resting, which uses MaxAccOpenServed: a count of 10 is
    // enough to bring the officer back.
    case BankCounterType::AccountOpening: work = bank->OpenAccCustomerServed > kReviewAt; break;
    case BankCounterType::Deposit: work = bank->CounterReadyForCashierOfficer; break;
    case BankCounterType::Withdraw: work = bank->CounterReadyForTeller; break;
    case BankCounterType::LockerCounter: {
      const Employeestate s = clerk->employeestate;
      // Covers an officer at rest, on the way there or idle at the counter. One busy with a
      // briefcase is not called away.
      work = bank->CounterReadyForOpOfficer && (s == Employeestate::Waiting || s == Employeestate::MovingToRestingPlace ||
                                                s == Employeestate::Rest);
      break;
    }
    default: break;
  }
  if (work) clerk->ChangeEmployeeState(Employeestate::MovingToWorkPlace);
}

// Holds the account opening officer back until ten visitors have been counted: at 9 it still
// waits, at 10 this does nothing. Other counters and a missing record are ignored.
void BankReceptionStaffing::EmployeeWaitForTutorialComplete() {
  const BankManager::BankSavableData* bank = BankRecord();
  if (computer.counterType != BankCounterType::AccountOpening || !bank || bank->OpenAccCustomerServed > kReviewAt) return;
  if (auto* officer = ClerkAs<ServiceOfficer>(accOpenCashier))
    officer->ChangeEmployeeState(Employeestate::WaitingForWorkPlaceToUnlock);
}

// ---- the hub's names ----

void BankReceptionComputer::HandleEmployeeBehavior() { staffing->HandleEmployeeBehavior(); }
void BankReceptionComputer::LockerDepositCus() { staffing->LockerDepositCus(); }

// Without a manager the clerk is cleared, and LinkCashierRole then finds nobody to link. Run it
// again after a change of clerk, since the link is made only here.
void BankReceptionStaffing::FindCashier() {
  accOpenCashier = BankManager::instance ? BankManager::instance->GiveCashierRef(computer.counterId) : nullptr;
  LinkCashierRole();
}

void BankReceptionComputer::FindCashier() { staffing->FindCashier(); }

}  // namespace game
