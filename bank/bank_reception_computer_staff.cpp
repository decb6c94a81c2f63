// The counter computer's staff half: the clerk linked to the counter, handed each seated visitor
// and serving it while the player is away, and sent to rest while the player holds the seat.
#include <fmt/format.h>

#include "bank/bank_brief_case.h"
#include "bank/bank_customer.h"
#include "bank/bank_customer_manager.h"
#include "bank/bank_locker_manager.h"
#include "bank/bank_manager.h"
#include "bank/bank_reception_camera.h"
#include "bank/bank_reception_computer.h"
#include "bank/card_machine.h"
#include "bank/money_box.h"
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
// HandleEmployeeBehavior either asks for the next visitor or starts the waiting clerk's routine
// for the counter type. Each of these routines marks the clerk as Serving, waits out its
// servingTime and then checks again that the clerk, the visitor and the free seat are still there,
// since the player may have stepped in during the wait. A completed service pays the player's
// standard reward, drops the visitor from the counter and is counted by CountClerkService. Trays
// and briefcases are handed over separately, with a flag marking a tray already given to the
// clerk.
constexpr float kTrayHandOverDelay = 1;
// Compared with the account count before it is raised, so 9 marks the tenth account.
constexpr int kReviewAt = 9;

void Event(const char* name) {
  if (GameManager::instance) GameManager::instance->CallFireBase(name);
}
BankManager::BankSavableData* BankRecord() {
  return BankManager::instance && BankManager::instance->bankSaveableData ? &*BankManager::instance->bankSaveableData
                                                                          : nullptr;
}
// Null when no clerk is linked and also when the linked one lacks this role, so a clerk of the
// wrong kind is treated like an empty post.
template <class Role>
Role* ClerkAs(const engine::Ref<engine::GameObject>& clerk) {
  return clerk ? clerk->GetComponent<Role>() : nullptr;
}
}  // namespace

// The counter type decides which role is looked for. Billing and loan counters fall to the default
// and get null, which keeps the clerk's code below from acting on them.
Employee* BankReceptionComputer::CounterClerkRole() const {
  switch (counterType) {
    case BankCounterType::Deposit: return ClerkAs<CashierOfficer>(accOpenCashier);
    case BankCounterType::Withdraw: return ClerkAs<Teller>(accOpenCashier);
    case BankCounterType::AccountOpening: return ClerkAs<ServiceOfficer>(accOpenCashier);
    case BankCounterType::LockerCounter: return ClerkAs<OperationsOfficer>(accOpenCashier);
    default: return nullptr;
  }
}

// Gives the clerk its way back to this counter. The counter type is tested first in each branch,
// so one role at most is linked; an account-opening clerk gets no reference here.
void BankReceptionComputer::LinkCashierRole() {
  if (auto* cashier = counterType == BankCounterType::Deposit ? ClerkAs<CashierOfficer>(accOpenCashier) : nullptr) {
    cashier->bankDepositReception = gameObject();
    cashier->counterId = counterId;
  } else if (auto* teller = counterType == BankCounterType::Withdraw ? ClerkAs<Teller>(accOpenCashier) : nullptr) {
    teller->GetCounterRef(gameObject(), counterId);
  } else if (auto* ops = counterType == BankCounterType::LockerCounter ? ClerkAs<OperationsOfficer>(accOpenCashier) : nullptr) {
    ops->GetCounterRef(gameObject(), counterId);
  }
}

bool BankReceptionComputer::ScannerWhole() const { return !MachineDamaged; }

// A clerk that started a service is still this counter's when the service resumes; one fired or
// replaced meanwhile is left alone and its visitor stays for whoever serves next.
// The clerk goes back to waiting unless the seat sent it to rest while it served.
void BankReceptionComputer::EndClerkService(Employee& clerk) {
  if (clerk.employeestate == Employeestate::Serving) clerk.ChangeEmployeeState(Employeestate::Waiting);
}

// Takes the role found before a wait and compares its object with the clerk linked now, so a
// replacement of the same role doesn't pass for the one who started.
bool BankReceptionComputer::StillCounterClerk(const Employee* clerk) const {
  return clerk && accOpenCashier.get() == clerk->gameObject() && clerk->employeestate != Employeestate::Leaving;
}

void BankReceptionComputer::HandleEmployeeBehavior() {
  Employee* clerk = CounterClerkRole();
  // A clerk does nothing while the player holds the seat or the card scanner is damaged.
  if (!clerk || enterCounter || !ScannerWhole()) return;
  // With no visitor yet, one is fetched, and that routine starts the service itself if the clerk
  // is waiting. A clerk in another state, such as Serving, is not started a second time.
  if (!empCustomerRef) {
    StartRoutine(DelayedAssignToClerk());
  } else if (clerk->employeestate == Employeestate::Waiting) {
    StartClerkServe();
  }
}

void BankReceptionComputer::StartClerkServe() {
  switch (counterType) {
    case BankCounterType::Deposit: StartRoutine(cashierOfficerServe()); break;
    case BankCounterType::Withdraw: StartRoutine(TellerServe()); break;
    case BankCounterType::AccountOpening: StartRoutine(ServiceOfficerServe()); break;
    case BankCounterType::LockerCounter: StartRoutine(OperationsOfficerServe()); break;
    default: break;
  }
}

// One hand-over serves all four roles; the table's four names are the same routine.
engine::Routine BankReceptionComputer::DelayedAssignToClerk() {
  co_await engine::EndOfFrame{};
  engine::GameObject* next =
      BankCustomerManager::instance ? BankCustomerManager::instance->ReturnCustomerToReception(counterId) : nullptr;
  empCustomerRef = next ? next->GetComponent<BankCustomer>() : nullptr;
  // Leaves when nobody came now or on the previous hand-over. If just the backup is set, the next
  // line empties it, and the following call ends here.
  if (!empCustomerRef && !backupCustomerRef) co_return;
  backupCustomerRef = empCustomerRef;
  // Looked up after the wait, because the clerk may have been changed since the routine was
  // started.
  Employee* clerk = CounterClerkRole();
  if (clerk && clerk->employeestate == Employeestate::Waiting && empCustomerRef) StartClerkServe();
}

// The closing steps shared by the clerk's services. The visitor must have been paid for and sent
// on first; nothing here checks it.
void BankReceptionComputer::CountClerkService(const char* event) {
  ServedCustomerCount += 1;
  if (cardMachine) cardMachine->customerServed();
  Event(event);
  if (BankManager::instance) BankManager::instance->CheckTrashStatus();
}

// The visitor the clerk may still serve. Served ones are forgotten first, so someone the player
// has dealt with during a wait comes back as null and isn't paid for twice.
BankCustomer* BankReceptionComputer::ClerkCustomer() {
  ForgetServedVisitors();
  return empCustomerRef.get();
}

// The visitor leaves served by the clerk, with the player's reward; false when it is gone. The seat
// forgets it too, so a player who sits down next finds no card to confirm for it.
bool BankReceptionComputer::SendServedVisitorOut() {
  BankCustomer* visitor = ClerkCustomer();
  if (!visitor) return false;
  // The reward is worked out from this member, which may still hold the amount of the player's
  // last visitor. A visitor with 1000 pays 20 at 2 percent.
  TotalAmount = visitor->totalAmount;
  visitor->MoveTowardExitPoint();
  ApplyStandardReward();
  ForgetServedVisitors();
  return true;
}

engine::Routine BankReceptionComputer::cashierOfficerServe() {
  auto* officer = ClerkAs<CashierOfficer>(accOpenCashier);
  game::MoneyBox* tray = MoneyBox.get();
  if (!officer || !tray) co_return;
  tray->transform()->localScale = {0.9f, 1, 1};
  // Reserves a point in the tray straight away, before it is known whether the service will
  // finish. The last line of the routine gives it back if no stack was sent there.
  const auto [slot, slotIndex] = tray->GetAvailablePoint();
  const auto [safe, safeIndex] = BankLockerManager::instance ? BankLockerManager::instance->GetAvailableSafePoint()
                                                             : std::pair<engine::Transform*, int>{nullptr, -1};
  safepoint = safe ? safe->gameObject() : nullptr;
  // With no free safe the officer has nowhere to carry a full tray and goes back to waiting; it is
  // then given a null point with index -1.
  if (!safe) officer->ChangeEmployeeState(Employeestate::Waiting);
  officer->GetSafePoint(safepoint.get(), safeIndex);
  // Refs are taken because the clerk or the tray may be gone after a wait; the plain pointers
  // wouldn't show it.
  engine::Ref<game::MoneyBox> trayRef = tray;
  engine::Ref<CashierOfficer> started = officer;
  bool slotUsed = false;
  // A full tray with a free safe is carried off instead of serving. isPickCashBox is raised before
  // the wait, so another run in the meantime can't hand over the same tray.
  if (slotIndex == -1 && safe && !isPickCashBox) {
    officer->GetCashBox(tray->gameObject());
    isPickCashBox = true;
    co_await engine::Wait{kTrayHandOverDelay};
    if (StillCounterClerk(started)) started->ChangeEmployeeState(Employeestate::PickCashBox);
    else isPickCashBox = false;  // the clerk left before lifting it: the tray stays for the next one
  } else if (ScannerWhole() && MoneyBox && slotIndex != -1 && !enterCounter && ClerkCustomer()) {
    isPickCashBox = false;
    if (NoteStack) NoteStack->SetActive(true);
    // Set before the wait, so HandleEmployeeBehavior, which starts a clerk just from Waiting,
    // doesn't begin a second service for the same visitor.
    officer->ChangeEmployeeState(Employeestate::Serving);
    co_await engine::Wait{officer->servingTime};
    if (StillCounterClerk(started)) {
      // Done before the seat and visitor are tested, so the clerk is free again even when nothing
      // is served.
      EndClerkService(*started);
      // The player took the seat or served the visitor meanwhile, or the tray was lifted: nothing is served.
      if (MoneyBox && !enterCounter && ClerkCustomer()) {
        StopCashAnimation();
        if (receptionCamScript && slot) receptionCamScript->NoteMoveTowardMoneyBoxPoint(slot->gameObject());
        // True when a visitor really left. It decides below whether the reserved point stays
        // taken.
        slotUsed = SendServedVisitorOut();
        CountClerkService("cashierOfficerServe");
      }
    }
  }
  // A reserved slot that received no stack is given back, whichever way the service ended.
  if (!slotUsed && slotIndex != -1 && trayRef) trayRef->UnoccupyPoint(slot, slotIndex);
}

engine::Routine BankReceptionComputer::TellerServe() {
  auto* teller = ClerkAs<Teller>(accOpenCashier);
  game::MoneyBox* tray = MoneyBox.get();
  if (!teller || !tray) co_return;
  tray->transform()->localScale = {0.9f, 1, 1};
  // The reverse of the cashier's case: a teller needs cash to hand out, so an empty tray is taken
  // to an occupied safe to be filled.
  if (!tray->CheckMoneyInbox()) {
    const auto [safe, safeIndex] = BankLockerManager::instance ? BankLockerManager::instance->GetOccupiedSafePoint()
                                                               : std::pair<engine::Transform*, int>{nullptr, -1};
    safePointForTeller = safe ? safe->gameObject() : nullptr;
    // Nothing to do when no safe holds cash or when the tray is already on its way.
    if (!safe || isPickWithdrawCashBoxl) co_return;
    teller->GetCashBox(tray->gameObject());
    isPickWithdrawCashBoxl = true;
    engine::Ref<Teller> handed = teller;
    co_await engine::Wait{kTrayHandOverDelay};
    if (StillCounterClerk(handed)) {
      handed->ChangeEmployeeState(Employeestate::PickCashBox);
      // The safe chosen before the wait is handed over with its index, after the clerk has been
      // told to pick up the tray.
      handed->GetSafePoint(safePointForTeller.get(), safeIndex);
    } else {
      // The clerk left before lifting the tray, so the flag is lowered for the next one to be
      // given it.
      isPickWithdrawCashBoxl = false;
    }
    co_return;
  }
  if (!ScannerWhole()) co_return;
  // The tray holds cash again, so the earlier trip is over and a later empty tray can be handed
  // out anew.
  isPickWithdrawCashBoxl = false;
  engine::Ref<Teller> started = teller;
  teller->ChangeEmployeeState(Employeestate::Serving);
  co_await engine::Wait{teller->servingTime};
  if (!StillCounterClerk(started)) co_return;
  EndClerkService(*started);
  // The player took the seat or the visitor is gone: the player serves it, nothing is paid twice.
  if (enterCounter || !ClerkCustomer() || !MoneyBox || !MoneyBox->CheckMoneyInbox()) co_return;
  // The visitor's cash comes out of the tray as its last occupied stack. It is removed just after
  // the tests above, so a service cut short costs the tray nothing.
  MoneyBox->deleteNoteStack(MoneyBox->GetLastOccupiedIndex());
  SendServedVisitorOut();
  CountClerkService("TellerServe");
}

engine::Routine BankReceptionComputer::ServiceOfficerServe() {
  auto* officer = ClerkAs<ServiceOfficer>(accOpenCashier);
  if (!officer) co_return;
  // Without a whole scanner or a visitor, the officer is put back to Waiting and not left in its
  // present state.
  if (!ScannerWhole() || !ClerkCustomer()) {
    officer->ChangeEmployeeState(Employeestate::Waiting);
    co_return;
  }
  engine::Ref<ServiceOfficer> started = officer;
  officer->ChangeEmployeeState(Employeestate::Serving);
  co_await engine::Wait{officer->servingTime};
  if (!StillCounterClerk(started)) co_return;
  EndClerkService(*started);
  // Goes on to the count when a visitor was really sent out. If the player took the seat, the
  // visitor stays and nothing is counted.
  if (enterCounter || !SendServedVisitorOut()) co_return;
  CountClerkService("ServiceOfficerServe");
  // Shares the stored count with the player's own account openings, under the same limit: it may
  // go one past MaxAccOpenServed and then stops. The review is asked for when it steps from 9 to
  // 10, whoever opened the tenth account.
  if (BankManager::BankSavableData* bank = BankRecord(); bank && bank->OpenAccCustomerServed <= MaxAccOpenServed) {
    const int before = bank->OpenAccCustomerServed;
    bank->OpenAccCustomerServed += 1;
    if (before == kReviewAt && GameManager::instance) GameManager::instance->callWaitForAppReviewCoroutine();
  }
}

engine::Routine BankReceptionComputer::OperationsOfficerServe() {
  auto* officer = ClerkAs<OperationsOfficer>(accOpenCashier);
  if (!officer || !ScannerWhole() || enterCounter) co_return;
  engine::Ref<OperationsOfficer> started = officer;
  officer->ChangeEmployeeState(Employeestate::Serving);
  co_await engine::Wait{officer->servingTime};
  if (!StillCounterClerk(started)) co_return;
  if (enterCounter || !ClerkCustomer()) {
    EndClerkService(*started);
    co_return;
  }
  // Later entries overwrite earlier ones, so the clerk's own visitor decides. That visitor was
  // found just above, so selectedAction can't be left over from someone else.
  for (const engine::Ref<BankCustomer>& c : {bankCustomer, backupCustomerRef, empCustomerRef})
    if (c) selectedAction = c->GetLockerCustomerAction();
  if (selectedAction == "Locker Deposit" && !LockerFreeForDeposit()) {
    EndClerkService(*started);
    // The visitor was tested above with no wait in between, so the dereference holds. The officer
    // is released first, as this path has nothing to carry.
    TurnAwayDepositForFullLockers(*ClerkCustomer());
  } else if (selectedAction == "Locker Deposit") LockerDepositCus();
  else if (selectedAction == "Locker Withdraw") LockerWithDrawCus();
}

void BankReceptionComputer::LockerDepositCus() {
  SendServedVisitorOut();
  auto* officer = ClerkAs<OperationsOfficer>(accOpenCashier);
  if (officer) officer->ChangeEmployeeState(Employeestate::Waiting);
  CountClerkService("OperationsOfficerServeDepositCus");
  // The player may have laid out a briefcase already, and then that one is used. A new one is
  // parented to the desk point, which HandleBriefCaseStatus watches for children.
  if (!spawnedBriefCase && !briefCase.empty() && briefCaseSpawnedPoint) {
    engine::Transform& at = briefCaseSpawnedPoint->transform();
    spawnedBriefCase = engine::Instantiate(briefCase, at.position(), at.rotation(), &at);
  }
  if (!officer) return;
  officer->GetBriefCase(spawnedBriefCase.get());
  officer->ChangeEmployeeState(Employeestate::PickBriefCase);
  // The locker is looked up after the officer has been sent for the briefcase. Without a manager
  // the officer is given null and -1.
  const auto [locker, lockerIndex] = BankLockerManager::instance ? BankLockerManager::instance->GetAvailableLockerPoint()
                                                                 : std::pair<engine::Transform*, int>{nullptr, -1};
  lockerpointForOperationOfficer = locker ? locker->gameObject() : nullptr;
  officer->GetLockerPoint(lockerpointForOperationOfficer.get(), lockerIndex);
  if (auto* bag = spawnedBriefCase ? spawnedBriefCase->GetComponent<BankBriefCase>() : nullptr) bag->openDoor(0, 2);
  DeleteSpawneditemsEmployee();
}

void BankReceptionComputer::LockerWithDrawCus() {
  // Only a visitor nobody has served yet empties a locker.
  BankCustomer* visitor = ClerkCustomer();
  if (!visitor) return;
  // Does the work of SendServedVisitorOut by hand, because this visitor goes on to the locker room
  // and not to the exit. TotalAmount has to be set before the reward reads it.
  TotalAmount = visitor->totalAmount;
  ApplyStandardReward();
  if (auto* officer = ClerkAs<OperationsOfficer>(accOpenCashier)) officer->ChangeEmployeeState(Employeestate::Waiting);
  CountClerkService("OperationsOfficerWithDrawCus");
  engine::Transform* locker = BankLockerManager::instance ? BankLockerManager::instance->GetLockerPoint() : nullptr;
  visitor->MoveTowardsLockerRoom(locker);
  ForgetServedVisitors();
}

// Clears the valuables from the desk but leaves spawnedBriefCase alone, since the officer is about
// to carry it. DeleteSpawneditems is the one that destroys the briefcase too.
void BankReceptionComputer::DeleteSpawneditemsEmployee() {
  for (const auto& point : lockerItemsSpawnPoints)
    if (point)
      for (engine::Transform* child : point->transform().children()) engine::Destroy(child->gameObject());
  lockerItemsSpawned = false;
}

void BankReceptionComputer::SendClerkToRest() {
  Employee* clerk = CounterClerkRole();
  const BankManager::BankSavableData* bank = BankRecord();
  if (!clerk || !bank) return;
  // Rest is given just to a clerk whose counter has been opened for staff: a stored flag says so
  // for three roles, the number of accounts opened for the fourth.
  bool rest = false;
  switch (counterType) {
    case BankCounterType::Deposit: rest = bank->CounterReadyForCashierOfficer; break;
    case BankCounterType::Withdraw: rest = bank->CounterReadyForTeller; break;
    case BankCounterType::AccountOpening: rest = bank->OpenAccCustomerServed >= MaxAccOpenServed; break;
    case BankCounterType::LockerCounter:
      // The state is tested as well, so an officer carrying a briefcase isn't called away halfway
      // to a locker.
      rest = bank->CounterReadyForOpOfficer &&
             (clerk->employeestate == Employeestate::Waiting || clerk->employeestate == Employeestate::Serving);
      break;
    default: break;
  }
  if (rest) clerk->ChangeEmployeeState(Employeestate::MovingToRestingPlace);
}

void BankReceptionComputer::SendClerkBackToWork() {
  Employee* clerk = CounterClerkRole();
  const BankManager::BankSavableData* bank = BankRecord();
  if (!clerk || !bank) return;
  bool work = false;
  switch (counterType) {
    // Work resumes from the tenth account on, whereas SendClerkToRest compares the same count with
    // MaxAccOpenServed.
    case BankCounterType::AccountOpening: work = bank->OpenAccCustomerServed > kReviewAt; break;
    case BankCounterType::Deposit: work = bank->CounterReadyForCashierOfficer; break;
    case BankCounterType::Withdraw: work = bank->CounterReadyForTeller; break;
    case BankCounterType::LockerCounter: {
      const Employeestate s = clerk->employeestate;
      // An officer who is resting, on the way there, waiting or not yet gone may be called to the
      // desk; one busy with a briefcase keeps its state.
      work = bank->CounterReadyForOpOfficer && (s == Employeestate::Waiting || s == Employeestate::MovingToRestingPlace ||
                                                s == Employeestate::Rest);
      break;
    }
    default: break;
  }
  if (work) clerk->ChangeEmployeeState(Employeestate::MovingToWorkPlace);
}

void BankReceptionComputer::EmployeeWaitForTutorialComplete() {
  const BankManager::BankSavableData* bank = BankRecord();
  // Holds the account clerk back while the count is 0 to 9. From 10 on, and at other counters, the
  // clerk's state is left as it is.
  if (counterType != BankCounterType::AccountOpening || !bank || bank->OpenAccCustomerServed > kReviewAt) return;
  if (auto* officer = ClerkAs<ServiceOfficer>(accOpenCashier))
    officer->ChangeEmployeeState(Employeestate::WaitingForWorkPlaceToUnlock);
}

}  // namespace game
