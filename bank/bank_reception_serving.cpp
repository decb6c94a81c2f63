// BankReceptionServing at the cash and account counters: the work screens, the deposit count-up,
// payout notes, serving or turning visitors away and the rewards they bring; and the hub's
// forwarders to the serving part.
#include "bank/bank_reception_serving.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "bank/bank_customer.h"
#include "bank/bank_data_base.h"
#include "bank/bank_manager.h"
#include "bank/bank_reception_camera.h"
#include "bank/bank_reception_computer.h"
#include "bank/bank_reception_tray.h"
#include "bank/bank_reception_identity.h"
#include "bank/bank_reception_screens.h"
#include "bank/bank_reception_seat.h"
#include "bank/bank_reception_serving_steps.h"
#include "core/game_events.h"
#include "bank/card_machine.h"
#include "bank/deposit_notes.h"
#include "bank/money_box.h"
#include "bank/withdraw_notes.h"
#include "core/game_manager.h"
#include "core/player_data_manager.h"
#include "core/sound_controller.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/graphics/particle_system.h"
#include "engine/graphics/text_mesh.h"
#include "ui/bank_reception_ui.h"
#include "ui/hud_counters.h"

namespace game {

using namespace serving_steps;

namespace {

// Carries a confirmed visitor's request at a counter from the work screen to the end of the visit.
// WorkScreenStep picks the screen from the visitor's action and copies the sum into TotalAmount,
// which the screens and rewards read later. OnPressConfirm and OnPressReject then branch on the
// same action text. Handlers that finish a visit pay or refuse first and release the visitor
// afterwards, because the payment steps still read the visitor and its identity flags. The
// count-up routine and the payout note live across frames, so both have their own cleanup. The
// hub's methods at the end only pass calls through to this part.
constexpr const char* kOpenAccount = "Open Account";
// These texts are compared whole with the visitor's selectedAction, so a change in spelling or
// case on either side makes the branch stop matching.
constexpr const char* kWithdraw = "Withdraw Amount";
constexpr const char* kDeposit = "Deposit Amount";
constexpr const char* kLocker = "Locker Counter";
constexpr const char* kBilling = "Billing Counter";
constexpr const char* kLoan = "Loan Counter";

// Null when there is no manager or no loaded record. A non-null result therefore also proves that
// BankManager::instance is set, and callers below use the instance on that ground without testing
// it again.
BankManager::BankSavableData* BankRecord() {
  BankManager* bank = BankManager::instance;
  return bank && bank->bankSaveableData ? &*bank->bankSaveableData : nullptr;
}

void CheckTrash() {
  if (BankManager::instance) BankManager::instance->CheckTrashStatus();
}

// Cash and XP paid together, each to the record and to the HUD's counters.
void Pay(int xp, int cash) {
  // Each receiver is tested on its own, so a scene without the HUD still credits the player's
  // record.
  if (PlayerDataManager::instance) PlayerDataManager::instance->UpdateXP(xp);
  if (HudCounters::instance) HudCounters::instance->UpdateXP(xp);
  if (PlayerDataManager::instance) PlayerDataManager::instance->UpdateCash(cash);
  if (HudCounters::instance) HudCounters::instance->UpdateCurrency(cash);
}

}  // namespace

// ---- confirming the identity and the work screen ----

void BankReceptionServing::WorkScreenStep() {
  // Without a visitor the step only resets the visitor UI. This is also where the frame after a
  // served visitor ends up, since the confirm handlers set bankCustomer to null.
  if (!computer.bankCustomer) {
    computer.ResetCustomerUI();
    return;
  }
  BankReceptionUI* hud = Hud();
  computer.identity->getId = false;
  if (hud) hud->rejectBTN(true);
  Show(computer.screens->IDPanel, false);
  if (computer.identity->cardMachine) computer.identity->cardMachine->SetRay(false);
  // Taken afresh on each pass, so the screens and the later reward work from the current visitor's
  // sum and not the previous one's.
  TotalAmount = computer.bankCustomer->totalAmount;
  if (hud) hud->RejectPanel(true);
  BankCustomer& customer = *computer.bankCustomer;
  const std::string& action = customer.selectedAction;
  if (action == kOpenAccount) {
    ShowAccountOpeningPanel(customer.customerName, customer.customerLastName);
  } else if (action == kWithdraw) {
    ShowWithdrawPanel(customer.customerName);
  } else if (action == kDeposit) {
    ShowDepositPanel(customer.customerName);
  } else if (action == kLocker) {
    ShowLockerPanel(customer.customerName, customer.customerLastName);
  } else if (action == kBilling) {
    // A bill's sum lives in customerBillInfo, so it replaces the value copied above. It is written
    // back to the visitor as well because checkCounting takes the count-up's target from the
    // visitor's totalAmount, not from TotalAmount.
    TotalAmount = customer.customerBillInfo.amount;
    customer.totalAmount = TotalAmount;
    ShowBillingDepositPanel(customer.customerName);
  } else if (action == kLoan) {
    // Undoes the rejectBTN(true) made earlier in this same step, so the order of the two calls
    // matters.
    if (hud) hud->rejectBTN(false);
  }
}

void BankReceptionServing::ShowAccountOpeningPanel(const std::string& firstName, const std::string& lastName) {
  if (!computer.bankCustomer) return;
  if (BankReceptionUI* hud = Hud()) hud->CashPanel(false);
  ShowOnly(computer, computer.screens->accOpenPanel);
  SetText(computer.screens->fName, firstName);
  SetText(computer.screens->lName, lastName);
  if (BankReceptionUI* hud = Hud()) hud->confirmBTN(true);
}

void BankReceptionServing::ShowWithdrawPanel(const std::string& customerName_) {
  // The withdraw screen is the one that turns the cash panel on. The account and deposit screens
  // turn it off.
  if (BankReceptionUI* hud = Hud()) hud->CashPanel(true);
  ShowOnly(computer, computer.screens->withdrawPanel);
  SetText(computer.screens->wName, customerName_);
  SetText(computer.screens->totalAmount, "$" + std::to_string(TotalAmount));
  // Set in both directions on each call, so a blocked mark left by an earlier visitor is cleared
  // for one who is not blocked.
  Show(computer.screens->blockedStatus, computer.bankCustomer && computer.bankCustomer->isBlocked);
}

// Fills the deposit screen from TotalAmount, so that must be set first. The closing call to
// checkCounting makes this screen step the poll that notices when the note stack has finished
// counting.
void BankReceptionServing::ShowDepositPanel(const std::string& customerName_) {
  if (BankReceptionUI* hud = Hud()) hud->CashPanel(false);
  ShowOnly(computer, computer.screens->depositPanel);
  Show(NoteStack, true);
  SetText(computer.screens->dName, customerName_);
  SetText(computer.screens->Amount, "$" + std::to_string(TotalAmount));
  checkCounting();
}

// A bill payment uses the deposit screen unchanged. Only the sum differs, and WorkScreenStep has
// already put the bill's amount in place.
void BankReceptionServing::ShowBillingDepositPanel(const std::string& customerName_) { ShowDepositPanel(customerName_); }

// ---- the deposit count-up ----

void BankReceptionServing::checkCounting() {
  // The stack's DepositNotes component raises countingDone, and this polls for it. With no stack,
  // no component or no visitor, nothing starts and the flag is left as it was.
  DepositNotes* notes = NoteStack ? NoteStack->GetComponent<DepositNotes>() : nullptr;
  if (!notes || !notes->countingDone || !computer.bankCustomer) return;
  // The flag is cleared before the routine starts so that later polls of the same count don't
  // start a second count-up over the first.
  notes->countingDone = false;
  cashAnimationCoroutine = computer.StartRoutine(AnimateReceivedAmount(computer.bankCustomer->totalAmount, 2));
}

// Raises the shown sum from 0 to targetAmount over duration, one update per frame. The target is
// passed by value, so the routine doesn't touch the visitor, who may leave while it runs. Clearing
// isAnimating from outside ends it.
engine::Routine BankReceptionServing::AnimateReceivedAmount(int targetAmount, float duration) {
  isAnimating = true;
  float elapsed = 0;
  while (elapsed < duration && isAnimating) {
    elapsed += engine::GameTime().deltaTime();
    // The last frame can overshoot: 2.1 elapsed of 2 would give 1.05, and the clamp keeps the
    // shown sum from passing the target.
    const double share = std::clamp(elapsed / duration, 0.0f, 1.0f);
    // Halves go to the even neighbour (the default rounding mode).
    const int value = static_cast<int>(std::nearbyint(targetAmount * share));
    SetText(computer.screens->receivedAmount, "$" + std::to_string(value));
    SetCountingDisplay(computer, std::to_string(value));
    co_await engine::NextFrame{};
  }
  // A cancelled count-up leaves without writing the target, which would otherwise overwrite the
  // zeros StopCashAnimation puts on the displays.
  if (!isAnimating) co_return;
  // Writes the exact target once more, so the final figure doesn't depend on the rounding of the
  // last frame.
  SetText(computer.screens->receivedAmount, "$" + std::to_string(targetAmount));
  SetCountingDisplay(computer, std::to_string(targetAmount));
  isAnimating = false;
}

void BankReceptionServing::StopCashAnimation() {
  // The handle is emptied after stopping, so a second call skips this block. The displays below go
  // back to zero whether or not a count-up was running.
  if (cashAnimationCoroutine) {
    isAnimating = false;
    computer.StopRoutine(cashAnimationCoroutine);
    cashAnimationCoroutine = {};
  }
  SetText(computer.screens->receivedAmount, "$0");
  SetCountingDisplay(computer, "0");
}

// ---- payout notes ----

void BankReceptionServing::SpawnOneDollarNote(const std::string& notePrefab) {
  // Both points are needed before anything is created: the note starts at one and travels to the
  // other.
  if (!noteSpawnPoint || !handPoint) {
    engine::log::Warning("Counter {} has no note spawn or hand point; no payout note is handed out", computer.counterId);
    return;
  }
  engine::GameObject* note =
      engine::Engine::Get().Instantiate(notePrefab, noteSpawnPoint->transform().position(), engine::Quat{1, 0, 0, 0});
  if (!note) return;
  auto* withdraw = note->GetComponent<WithdrawNotes>();
  if (!withdraw) return;
  withdraw->targetPoint = handPoint;
  engine::Ref<engine::GameObject> ref = note;
  // The callback keeps a Ref and tests it on arrival instead of trusting the raw pointer from the
  // spawn. It also captures this, so the serving part has to outlive the note's flight.
  withdraw->onReachedTarget = [this, ref] {
    if (ref) HandleNoteReachedTarget(ref);
  };
  // The camera learns of the note at once, while currentNoteAtTarget is set only on arrival. In
  // between, the note is known to the camera alone.
  if (computer.seat->receptionCamScript) computer.seat->receptionCamScript->noteInhand = note;
}

// Keeps a single note at the hand point: a newly arrived one replaces and destroys the one before
// it. The comparison protects a note that reports its arrival twice from being destroyed by its
// own second call.
void BankReceptionServing::HandleNoteReachedTarget(engine::GameObject* note) {
  if (currentNoteAtTarget && currentNoteAtTarget.get() != note) engine::Destroy(currentNoteAtTarget);
  currentNoteAtTarget = note;
}

void BankReceptionServing::ClearNote() {
  // With no note at the hand point, the counted total and the confirm button stay untouched.
  if (!currentNoteAtTarget) return;
  BankReceptionUI* hud = Hud();
  if (hud) hud->confirmBTN(false);
  stopCountingClearTxt();
  if (hud) hud->totalCashAmount = 0;
  engine::Destroy(currentNoteAtTarget);
  currentNoteAtTarget = nullptr;
}

// Clears the counted payout in all the places that hold it: the camera's stop flag, the two
// displays and the HUD's total. HandleWithdrawConfirmation compares against that total, so a
// leftover value would carry over into the next count.
void BankReceptionServing::stopCountingClearTxt() {
  if (computer.seat->receptionCamScript) computer.seat->receptionCamScript->countingStop = false;
  SetText(computer.screens->giveAmount, "");
  SetCountingDisplay(computer, "0");
  if (BankReceptionUI* hud = Hud()) hud->totalCashAmount = 0;
}

// ---- confirm ----

void BankReceptionServing::OnPressConfirm() {
  // Runs before the null test, so the test sees bankCustomer as this cleanup leaves it.
  computer.ForgetServedVisitors();
  if (!computer.bankCustomer) return;
  if (BankReceptionUI* hud = Hud()) {
    hud->confirmBTN(false);
    hud->rejectBTN(false);
  }
  if (computer.identity->cardMachine) computer.identity->cardMachine->customerServed();
  Show(computer.screens->defaultPanel, true);
  // Copied, not referenced, because the handlers release the visitor who owns the string.
  const std::string action = computer.bankCustomer->selectedAction;
  if (action == kDeposit) HandleDepositConfirmation();
  else if (action == kWithdraw) HandleWithdrawConfirmation();
  else if (action == kLocker) HandleLockerConfirmation();
  else if (action == kOpenAccount) HandleAccountOpeningConfirmation();
  else if (action == kBilling) HandleBillingDepositConfirmation();
  else if (action == kLoan) HandleWithdrawLoanConfirmation();
}

// Deposit and bill payment: the counted stack goes into a free tray slot and the visitor leaves.
static void DepositIntoTray(BankReceptionComputer& c, bool bill) {
  // Both refusals below return before any reward or count, and the visitor stays at the counter,
  // so confirming can be tried again once the tray is in place or has room.
  c.identity->IDPass = false;
  if (!c.deskTray->MoneyBox) {
    ShowInstruction(BankReceptionUI::kPlaceTray);
    return;
  }
  const auto [slot, index] = c.deskTray->MoneyBox->GetAvailablePoint();
  // Either an index of -1 or a null slot is taken as a full tray.
  if (index == -1 || !slot) {
    ShowInstruction("Cash Tray is Full!");
    return;
  }
  // Stops the count-up and zeroes the displays before the stack moves off, so no later frame
  // writes the old sum back.
  c.StopCashAnimation();
  if (c.seat->receptionCamScript) c.seat->receptionCamScript->NoteMoveTowardMoneyBoxPoint(slot->gameObject());
  // Payment comes before the visitor is released: it depends on isFake and TotalAmount, which
  // belong to this visit.
  c.HandleCustomerRewards();
  c.bankCustomer->MoveTowardExitPoint();
  c.bankCustomer = nullptr;
  c.PlayTransactionSounds();
  ++c.identity->ServedCustomerCount;
  CheckTrash();
  if (bill) {
    LogEvent("BillingCustmrServed");
    if (BankReceptionUI* hud = Hud()) hud->EnableBillPanel(false);
  } else {
    LogEvent("DepositCustmrServed");
    Tutorial("Deposit_Customer", "Press_ConfirmDeposit", "Serve_DepositCustomer");
  }
}

void BankReceptionServing::HandleDepositConfirmation() { DepositIntoTray(computer, false); }
void BankReceptionServing::HandleBillingDepositConfirmation() { DepositIntoTray(computer, true); }

void BankReceptionServing::HandleWithdrawConfirmation() {
  computer.identity->IDPass = false;
  BankReceptionUI* hud = Hud();
  // The counted cash must equal the request exactly. A visitor asking for 120 with 100 counted
  // gets the message and stays. A missing HUD is treated as a mismatch too, since there is no
  // count to compare.
  if (!hud || computer.bankCustomer->totalAmount != hud->totalCashAmount) {
    ShowInstruction("Amount mismatch. Count again.");
    return;
  }
  CompletePayout(computer);
  LogEvent("WithdrwCustmrServed");
  Tutorial("WithDraw_Customer", "Select_Notes", "Serve_WithDrawCustomer");
  // CounterReadyForTeller makes this a one-time step: the first matching payout unlocks the
  // employee, and later ones find the flag set.
  if (BankManager::BankSavableData* bank = BankRecord(); bank && !bank->CounterReadyForTeller) {
    bank->CounterReadyForTeller = true;
    BankManager::instance->CounterUnlockForEmployee(2);
  }
}

// ---- rewards and penalty ----

void BankReceptionServing::HandleCustomerRewards() {
  // One visit brings either the penalty or the reward, never both.
  if (computer.identity->isFake)
    computer.ApplyFakeCustomerPenalty();
  else
    ApplyStandardReward();
}

// Each payment is logged with what it was paid for, so a day's cash can be accounted for.
void BankReceptionServing::ApplyStandardReward() {
  // Based on TotalAmount as the work screen last set it, which for a bill is the bill's own
  // amount.
  const int cash = Share(TotalAmount, 2);
  engine::log::Info("Counter {} pays {} cash for {} at 2%", computer.counterId, cash, TotalAmount);
  Pay(4, cash);
}

void BankReceptionServing::ApplyStandardRewardAccountOpening() {
  // Uses the fee that HandleAccountOpeningConfirmation has just read from the manager, so that
  // assignment must come first.
  const int cash = Share(TotalAmount, accountOpenPercentage);
  engine::log::Info("Counter {} pays {} cash for {} at {}%", computer.counterId, cash, TotalAmount, accountOpenPercentage);
  Pay(4, cash);
}

// ---- account opening ----

void BankReceptionServing::HandleAccountOpeningConfirmation() {
  computer.identity->IDPass = false;
  PlayTransactionSounds();
  // The visitor's tolerance for the fee, drawn anew for each confirmation. A draw of 12 against a
  // fee of 15 refuses, while 15 or 17 accepts. With the minimum at 10, a fee of 10 is never
  // refused.
  const int r = engine::Random::Range(accountOpenMinPercentage, accountOpenMaxPercentage);
  BankManager::BankSavableData* bank = BankRecord();
  // The hub's reading of the record's fee, kept within the range the fee tab allows.
  accountOpenPercentage = BankManager::instance ? BankManager::instance->AccountOpenFee() : 15;
  bool opened = false;       // the visitor was served: a new account, or the penalty for a mismatching card
  bool accountRow = false;   // and an account row was written for it
  if (r < accountOpenPercentage) {
    // Marks that the fee was refused. Below, it decides whether the routine that turns the first
    // counter entry back on is started.
    checkWait = true;
    if (BankManager::instance && !BankManager::instance->posCounters.empty())
      BankManager::instance->posCounters[0].isActive = false;
    ShowRefusalMarker(*computer.bankCustomer);
    ShowInstruction("Account Open Fee is High");
    // Turned away by the fee: like a rejection, a mismatching card ends here without a penalty.
    if (computer.identity->isFake) {
      computer.identity->isFake = false;
      // The shared increment further down turns -1 into 0, so the served count starts again from
      // zero after a mismatching card.
      computer.identity->ServedCustomerCount = -1;
    }
  } else {
    checkWait = false;
    const bool mismatching = computer.identity->isFake;  // the penalty clears it
    opened = HandleCustomerRewardsAccountOpening();
    accountRow = opened && !mismatching;
  }
  if (checkWait) computer.StartRoutine(AccountOpeningDelayedAction());
  // The visitor is sent off before the pointer is dropped. This happens for a refused fee, a
  // failed account and an opened one alike.
  computer.bankCustomer->MoveTowardExitPoint();
  computer.bankCustomer = nullptr;
  ++computer.identity->ServedCustomerCount;
  CheckTrash();
  // Only a visitor who took the account counts toward the ten; a mismatching card opens none.
  if (accountRow && bank && bank->OpenAccCustomerServed <= MaxAccOpenServed) {
    // The old count is kept so the tenth account can be recognised: before is 9 when the record
    // moves to 10, and the review prompt is tied to that one step.
    const int before = bank->OpenAccCustomerServed++;
    if (before == 9 && GameManager::instance) GameManager::instance->callWaitForAppReviewCoroutine();
  }
  // Stands outside the increment, so it runs again at each later confirmation while the count is
  // above 9, even if that visitor opened nothing.
  if (bank && bank->OpenAccCustomerServed > 9) {
    Tutorial("New_Acoount", "Ten_new_AccountOpen", "Open_New_Accounts");
    BankManager::instance->CounterUnlockForEmployee(0);
  }
  if (BankManager::instance) BankManager::instance->CheckBankProgress(true);
  // Has to follow the increment, or OnlyServedAccCounter would be worked out from the old count.
  HandleAccOpenMaxServing();
  if (opened) LogEvent("NewAccCustmrServed");
  Tutorial("Bank_Customer", "Press_Confirm", "Serve_BankCustomer");
}

bool BankReceptionServing::HandleCustomerRewardsAccountOpening() {
  // A mismatching card ends in the penalty and returns true without writing an account. The caller
  // therefore saved isFake beforehand to tell this true from a real opening.
  if (computer.identity->isFake) {
    computer.ApplyFakeCustomerPenalty();
    return true;
  }
  const std::string gender = computer.bankCustomer->gender == Gender::Male ? "male" : "female";
  // The row is written before any reward is paid. A missing database counts as a failed write and
  // takes the same path.
  const bool written = BankDataBase::instance &&
                       BankDataBase::instance->InsertDataIntoAccounts("", computer.identity->customerName, engine::Random::Range(500, 1001),
                                                                      0, gender);
  // No account, no fee: the visitor leaves without one.
  if (!written) {
    ShowInstruction("Account Could Not Be Opened!");
    return false;
  }
  ApplyStandardRewardAccountOpening();
  return true;
}

engine::Routine BankReceptionServing::AccountOpeningDelayedAction() {
  // The manager and the list are tested again after the wait, because either may have changed
  // while the routine slept.
  co_await engine::Wait{60};
  if (BankManager::instance && !BankManager::instance->posCounters.empty())
    BankManager::instance->posCounters[0].isActive = true;
}

// ---- reject ----

void BankReceptionServing::OnPressReject() {
  computer.ForgetServedVisitors();
  if (!computer.bankCustomer) return;
  if (computer.identity->cardMachine) computer.identity->cardMachine->customerServed();
  computer.identity->IDPass = false;
  Show(computer.screens->defaultPanel, true);
  computer.ResetIDVerificationUI();
  // A rejected mismatching card brings no penalty. The count is set to -1 and the handler chosen
  // below adds one, leaving 0.
  if (computer.identity->isFake) {
    computer.identity->isFake = false;
    computer.identity->ServedCustomerCount = -1;
  }
  // A copy is needed here: HandleGeneralRejection still reads the text for its log event after
  // TurnAway has run.
  const std::string action = computer.bankCustomer->selectedAction;
  if (action == kWithdraw) {
    HandleWithdrawRejection();
  } else if (action == kDeposit) {
    HandleDepositRejection();
  } else if (action == kLocker) {
    // The locker items are removed while the visitor is still at the counter, before the general
    // rejection turns it away.
    DeleteSpawneditems();
    HandleGeneralRejection(action);
  } else if (action == kBilling) {
    HandleBillingDepositRejection();
  } else {
    HandleGeneralRejection(action);
  }
}

void BankReceptionServing::HandleWithdrawRejection() {
  ++computer.identity->ServedCustomerCount;
  CheckTrash();
  // The counted total is cleared first, then a note already at the hand point is sent back, and
  // only then is the visitor turned away.
  stopCountingClearTxt();
  if (currentNoteAtTarget) onPressWithDrawReject();
  TurnAway(computer);
  // The camera remembers which tray stack the note in hand came from. Without a camera the index
  // is -1, and a negative index leaves the tray as it is.
  const int slot = computer.seat->receptionCamScript ? computer.seat->receptionCamScript->noteInHandIndex : -1;
  if (computer.deskTray->MoneyBox && slot >= 0) computer.deskTray->MoneyBox->activeNoteStack(slot);
  LogEvent("WithDrwCustmrRejct");
}

void BankReceptionServing::HandleDepositRejection() {
  ++computer.identity->ServedCustomerCount;
  CheckTrash();
  // The count-up is stopped before the visitor goes, and the note stack is told of the rejection
  // last.
  StopCashAnimation();
  TurnAway(computer);
  onPressDepositReject();
  LogEvent("DepositCustmrRejct");
}

void BankReceptionServing::HandleBillingDepositRejection() {
  ++computer.identity->ServedCustomerCount;
  Show(computer.screens->defaultPanel, true);
  CheckTrash();
  StopCashAnimation();
  TurnAway(computer);
  onPressDepositReject();
  LogEvent("DepositCustmrRejct");
}

void BankReceptionServing::HandleGeneralRejection(const std::string& action) {
  CheckTrash();
  Show(computer.screens->LockerInwardPanel, false);
  Show(computer.screens->LockerWithdrawPanel, false);
  Show(computer.screens->defaultPanel, true);
  ++computer.identity->ServedCustomerCount;
  TurnAway(computer);
  LogEvent(action == kOpenAccount ? "NewAccCustmrRejct" : "LockerCustmrRejct");
}

void BankReceptionServing::onPressWithDrawReject() {
  auto* note = currentNoteAtTarget ? currentNoteAtTarget->GetComponent<WithdrawNotes>() : nullptr;
  DepositNotes* stack = NoteStack ? NoteStack->GetComponent<DepositNotes>() : nullptr;
  // The note is given the drawer points held by the deposit stack, or null when there is no stack.
  if (note) note->onPressRej(stack ? stack->drawerPoints() : nullptr);
}

void BankReceptionServing::onPressDepositReject() {
  if (DepositNotes* stack = NoteStack ? NoteStack->GetComponent<DepositNotes>() : nullptr) stack->onPressRej();
}

void BankReceptionServing::PlayTransactionSounds() {
  SoundController::Play(btnSound);
  SoundController::Play(cashSound);
}

void BankReceptionServing::HandleAccOpenMaxServing() {
  const int opened = BankManager::instance && BankManager::instance->bankSaveableData
                         ? BankManager::instance->bankSaveableData->OpenAccCustomerServed
                         : 0;
  // True while fewer accounts than the limit are open: with a limit of 10, a count of 9 gives true
  // and 10 gives false. A missing record counts as 0 and so gives true.
  OnlyServedAccCounter = opened < MaxAccOpenServed;
}

// Dereferences the serving part without a test, as most of the forwarders below do, so it must
// exist before any of them is called.
BankReceptionServing& BankReceptionServing::Of(BankReceptionComputer& computer) { return *computer.serving; }

void BankReceptionComputer::HandleAccOpenMaxServing() { serving->HandleAccOpenMaxServing(); }
void BankReceptionComputer::OnPressConfirm() { serving->OnPressConfirm(); }
void BankReceptionComputer::OnPressReject() { serving->OnPressReject(); }
void BankReceptionComputer::SpawnOneDollarNote(const std::string& notePrefab) { serving->SpawnOneDollarNote(notePrefab); }
void BankReceptionComputer::ClearNote() { serving->ClearNote(); }
void BankReceptionComputer::StopCashAnimation() { serving->StopCashAnimation(); }
void BankReceptionComputer::OnLoanApproved() { serving->OnLoanApproved(); }
void BankReceptionComputer::OnLoanReject() { serving->OnLoanReject(); }
void BankReceptionComputer::WorkScreenStep() { serving->WorkScreenStep(); }
void BankReceptionComputer::ShowLockerPanel(const std::string& firstName, const std::string& lastName) { serving->ShowLockerPanel(firstName, lastName); }
void BankReceptionComputer::HandleBriefCaseStatus() { serving->HandleBriefCaseStatus(); }
void BankReceptionComputer::HandleCustomerRewards() { serving->HandleCustomerRewards(); }
void BankReceptionComputer::ApplyStandardReward() { serving->ApplyStandardReward(); }
void BankReceptionComputer::PlayTransactionSounds() { serving->PlayTransactionSounds(); }
void BankReceptionComputer::ShowAccountOpeningPanel(const std::string& firstName, const std::string& lastName) { serving->ShowAccountOpeningPanel(firstName, lastName); }
void BankReceptionComputer::stopCountingClearTxt() { serving->stopCountingClearTxt(); }
// Calls the static check directly, so this one doesn't depend on a serving object.
bool BankReceptionComputer::LockerFreeForDeposit() { return BankReceptionServing::LockerFreeForDeposit(); }
void BankReceptionComputer::TurnAwayDepositForFullLockers(BankCustomer& visitor) { serving->TurnAwayDepositForFullLockers(visitor); }
void BankReceptionComputer::OnConfirmLoanCounterBtn() { serving->OnConfirmLoanCounterBtn(); }
void BankReceptionComputer::RestoreLoanScreens() { serving->RestoreLoanScreens(); }

}  // namespace game
