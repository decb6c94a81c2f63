// The counter computer's serving flows at the cash and account counters: confirming the identity,
// the work screens, the deposit count-up, payout notes, serving or turning visitors away, and the
// rewards and penalty they bring.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "bank/bank_customer.h"
#include "bank/bank_data_base.h"
#include "bank/bank_manager.h"
#include "bank/bank_reception_camera.h"
#include "bank/bank_reception_computer.h"
#include "bank/bank_reception_computer_serving_steps.h"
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

// A confirmed ID sets IDPass and opens the work screen chosen by the visitor's selectedAction;
// confirm and reject later pick their handler by that same string, and the constants below are its
// known values. A handler that completes the service settles the reward or penalty, sends the
// visitor away, clears bankCustomer and raises ServedCustomerCount, while a refusal such as a full
// tray returns early and keeps the visitor. TotalAmount links the stages: the work screen sets it
// and the rewards take a percentage of it, so the screen step has to run before the confirm.
constexpr const char* kOpenAccount = "Open Account";
constexpr const char* kWithdraw = "Withdraw Amount";
constexpr const char* kDeposit = "Deposit Amount";
constexpr const char* kLocker = "Locker Counter";
constexpr const char* kBilling = "Billing Counter";
constexpr const char* kLoan = "Loan Counter";

// Gives the manager's own record and not a copy, so a flag set through the pointer changes the
// stored data. Null when there is no manager or its record is empty. A non-null result therefore
// also proves that BankManager::instance exists, which callers below rely on.
BankManager::BankSavableData* BankRecord() {
  BankManager* bank = BankManager::instance;
  return bank && bank->bankSaveableData ? &*bank->bankSaveableData : nullptr;
}

void CheckTrash() {
  if (BankManager::instance) BankManager::instance->CheckTrashStatus();
}

// Cash and XP paid together, each to the record and to the HUD's counters.
void Pay(int xp, int cash) {
  // The record and the HUD are guarded one by one, so a payment still reaches the player's record
  // when no HUD is present.
  if (PlayerDataManager::instance) PlayerDataManager::instance->UpdateXP(xp);
  if (HudCounters::instance) HudCounters::instance->UpdateXP(xp);
  if (PlayerDataManager::instance) PlayerDataManager::instance->UpdateCash(cash);
  if (HudCounters::instance) HudCounters::instance->UpdateCurrency(cash);
}

}  // namespace

// ---- confirming the identity and the work screen ----

void BankReceptionComputer::OnPressConfirmID() {
  // Comes before the null test because it can clear bankCustomer: a visitor the clerk has already
  // served must not be confirmed a second time.
  ForgetServedVisitors();
  if (!bankCustomer) return;
  // A blocked visitor is refused before IDPass is set and before the confirm button is hidden, so
  // the visitor stays at the counter with the ID check still open.
  if (bankCustomer->isBlocked) {
    ShowInstruction("Account Blocked By Manager!");
    return;
  }
  BankReceptionUI* hud = Hud();
  if (counterType == BankCounterType::BillingCounter && hud) hud->EnableBillPanel(false);
  // WorkScreenStep opens no panel for a loan. The paper form on the desk takes that place and is
  // brought out here.
  if (counterType == BankCounterType::LoanCounter) {
    Show(defaultPanel, true);
    OnConfirmLoanCounterBtn();
  }
  // Has to be set before WorkScreenStep, since ShowLockerPanel returns without opening its screen
  // while IDPass is false.
  IDPass = true;
  if (hud) {
    hud->confirmIDBTN(false);
    hud->EnableIdentityUIPanel(false);
  }
  WorkScreenStep();
  Tutorial("Bank_Customer", "Press_Confirmid", "Serve_BankCustomer");
  if (counterType == BankCounterType::Deposit)
    Tutorial("Deposit_Customer", "Press_Confirmid_Deposit", "Serve_DepositCustomer");
  else if (counterType == BankCounterType::Withdraw)
    Tutorial("WithDraw_Customer", "Press_Withdraw_ConfirmID", "Serve_WithDrawCustomer");
  else if (counterType == BankCounterType::LockerCounter)
    Tutorial("Locker_Customer", "Press_Locker_ConfirmID", "Serve_LockerCustomer");
}

void BankReceptionComputer::WorkScreenStep() {
  if (!bankCustomer) {
    ResetCustomerUI();
    return;
  }
  BankReceptionUI* hud = Hud();
  getId = false;
  if (hud) hud->rejectBTN(true);
  Show(IDPanel, false);
  if (cardMachine) cardMachine->SetRay(false);
  // Read before a panel opens: the withdraw and deposit panels print TotalAmount, and the reward
  // is later worked out from it.
  TotalAmount = bankCustomer->totalAmount;
  if (hud) hud->RejectPanel(true);
  BankCustomer& customer = *bankCustomer;
  // Refers to the visitor's own string. ShowLockerPanel may send the visitor away and clear
  // bankCustomer, so nothing after the chain may read action or customer.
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
    // A bill's amount lives in the bill info. It is written back to the visitor as well because
    // checkCounting counts up to the visitor's totalAmount, not to TotalAmount; without that the
    // panel and the count-up could end on different figures.
    TotalAmount = customer.customerBillInfo.amount;
    customer.totalAmount = TotalAmount;
    ShowBillingDepositPanel(customer.customerName);
  } else if (action == kLoan) {
    // Takes back the reject button raised above. A loan is decided with its own approve and reject
    // buttons instead.
    if (hud) hud->rejectBTN(false);
  }
}

void BankReceptionComputer::ShowAccountOpeningPanel(const std::string& firstName, const std::string& lastName) {
  if (!bankCustomer) return;
  if (BankReceptionUI* hud = Hud()) hud->CashPanel(false);
  ShowOnly(*this, accOpenPanel);
  SetText(fName, firstName);
  SetText(lName, lastName);
  // Nothing has to be counted for a new account, so confirm is offered as soon as the screen
  // opens.
  if (BankReceptionUI* hud = Hud()) hud->confirmBTN(true);
}

// Prints TotalAmount as it stands, so the caller sets it first; OnLoanApproved does so to reuse
// this screen for a loan payout. Confirm is not offered here, because the notes still have to be
// counted out.
void BankReceptionComputer::ShowWithdrawPanel(const std::string& customerName_) {
  if (BankReceptionUI* hud = Hud()) hud->CashPanel(true);
  ShowOnly(*this, withdrawPanel);
  SetText(wName, customerName_);
  SetText(totalAmount, "$" + std::to_string(TotalAmount));
  Show(blockedStatus, bankCustomer && bankCustomer->isBlocked);
}

void BankReceptionComputer::ShowDepositPanel(const std::string& customerName_) {
  if (BankReceptionUI* hud = Hud()) hud->CashPanel(false);
  ShowOnly(*this, depositPanel);
  Show(NoteStack, true);
  SetText(dName, customerName_);
  SetText(Amount, "$" + std::to_string(TotalAmount));
  // If the stack has already been counted, the count-up starts now; if not, this call changes
  // nothing and the received amount stays as it is.
  checkCounting();
}

// A bill uses the deposit screen unchanged; WorkScreenStep has already put the bill's amount into
// TotalAmount and the visitor.
void BankReceptionComputer::ShowBillingDepositPanel(const std::string& customerName_) { ShowDepositPanel(customerName_); }

// ---- the deposit count-up ----

void BankReceptionComputer::checkCounting() {
  DepositNotes* notes = NoteStack ? NoteStack->GetComponent<DepositNotes>() : nullptr;
  if (!notes || !notes->countingDone || !bankCustomer) return;
  // The flag is used up here, so one finished count starts one count-up even when checkCounting is
  // called again.
  notes->countingDone = false;
  cashAnimationCoroutine = StartRoutine(AnimateReceivedAmount(bankCustomer->totalAmount, 2));
}

// Raises both readouts from 0 to the target over the given duration, one step a frame. The
// arguments are copied into the routine, so it doesn't need the visitor to stay. isAnimating
// doubles as the stop signal: once it is lowered, the loop ends at its next test.
engine::Routine BankReceptionComputer::AnimateReceivedAmount(int targetAmount, float duration) {
  isAnimating = true;
  float elapsed = 0;
  while (elapsed < duration && isAnimating) {
    elapsed += engine::GameTime().deltaTime();
    // The clamp stops the last frame from overshooting. With a target of 500 and a duration of 2,
    // an elapsed time of 0.5 gives 0.25 and shows 125, while 2.1 gives 1 and shows 500 instead of
    // 525.
    const double share = std::clamp(elapsed / duration, 0.0f, 1.0f);
    // Halves go to the even neighbour (the default rounding mode).
    const int value = static_cast<int>(std::nearbyint(targetAmount * share));
    SetText(receivedAmount, "$" + std::to_string(value));
    SetCountingDisplay(*this, std::to_string(value));
    co_await engine::NextFrame{};
  }
  // A stopped count-up leaves without writing the target, otherwise it would overwrite the zero
  // that StopCashAnimation puts on the readouts.
  if (!isAnimating) co_return;
  SetText(receivedAmount, "$" + std::to_string(targetAmount));
  SetCountingDisplay(*this, std::to_string(targetAmount));
  isAnimating = false;
}

// Stops a running count-up and zeroes both readouts. The zeroing happens even when no routine was
// started, so a reject before the count leaves the same clean display for the next visitor.
void BankReceptionComputer::StopCashAnimation() {
  if (cashAnimationCoroutine) {
    isAnimating = false;
    StopRoutine(cashAnimationCoroutine);
    cashAnimationCoroutine = {};
  }
  SetText(receivedAmount, "$0");
  SetCountingDisplay(*this, "0");
}

// ---- payout notes ----

void BankReceptionComputer::SpawnOneDollarNote(const std::string& notePrefab) {
  // Both points are needed before a note is made: one is where it appears, the other is the target
  // it travels to.
  if (!noteSpawnPoint || !handPoint) {
    engine::log::Warning("Counter {} has no note spawn or hand point; no payout note is handed out", counterId);
    return;
  }
  engine::GameObject* note =
      engine::Engine::Get().Instantiate(notePrefab, noteSpawnPoint->transform().position(), engine::Quat{1, 0, 0, 0});
  if (!note) return;
  auto* withdraw = note->GetComponent<WithdrawNotes>();
  if (!withdraw) return;
  withdraw->targetPoint = handPoint;
  // The callback keeps a Ref and tests it on arrival, so a note destroyed on the way is not handed
  // on.
  engine::Ref<engine::GameObject> ref = note;
  withdraw->onReachedTarget = [this, ref] {
    if (ref) HandleNoteReachedTarget(ref);
  };
  // The camera script learns of the note at once, while it is still travelling;
  // currentNoteAtTarget follows when the note arrives.
  if (receptionCamScript) receptionCamScript->noteInhand = note;
}

// Keeps a single note at the hand by destroying the one that arrived before. The comparison
// protects a note that reports its arrival twice from being destroyed by its own second report.
void BankReceptionComputer::HandleNoteReachedTarget(engine::GameObject* note) {
  if (currentNoteAtTarget && currentNoteAtTarget.get() != note) engine::Destroy(currentNoteAtTarget);
  currentNoteAtTarget = note;
}

// Takes back the payout counted so far. With no note at the hand it returns before touching the
// HUD, so the confirm button and the counted total stay as they were.
void BankReceptionComputer::ClearNote() {
  if (!currentNoteAtTarget) return;
  BankReceptionUI* hud = Hud();
  if (hud) hud->confirmBTN(false);
  stopCountingClearTxt();
  if (hud) hud->totalCashAmount = 0;
  engine::Destroy(currentNoteAtTarget);
  currentNoteAtTarget = nullptr;
}

// Puts the payout count back to its start. The HUD's total has to return to 0 because the payout
// confirm compares it with the amount asked for, and a leftover would be carried into the next
// visitor's count.
void BankReceptionComputer::stopCountingClearTxt() {
  if (receptionCamScript) receptionCamScript->countingStop = false;
  SetText(giveAmount, "");
  SetCountingDisplay(*this, "0");
  if (BankReceptionUI* hud = Hud()) hud->totalCashAmount = 0;
}

// ---- confirm ----

void BankReceptionComputer::OnPressConfirm() {
  ForgetServedVisitors();
  if (!bankCustomer) return;
  if (BankReceptionUI* hud = Hud()) {
    // Both buttons go before the handler runs, so the same visitor can't be confirmed and then
    // rejected by a quick second press.
    hud->confirmBTN(false);
    hud->rejectBTN(false);
  }
  if (cardMachine) cardMachine->customerServed();
  // The idle screen goes up before the handler. The loan handler takes it down again when the
  // counted amount doesn't match.
  Show(defaultPanel, true);
  const std::string action = bankCustomer->selectedAction;
  if (action == kDeposit) HandleDepositConfirmation();
  else if (action == kWithdraw) HandleWithdrawConfirmation();
  else if (action == kLocker) HandleLockerConfirmation();
  else if (action == kOpenAccount) HandleAccountOpeningConfirmation();
  else if (action == kBilling) HandleBillingDepositConfirmation();
  else if (action == kLoan) HandleWithdrawLoanConfirmation();
}

// Deposit and bill payment: the counted stack goes into a free tray slot and the visitor leaves.
static void DepositIntoTray(BankReceptionComputer& c, bool bill) {
  c.IDPass = false;
  if (!c.MoneyBox) {
    ShowInstruction(BankReceptionUI::kPlaceTray);
    return;
  }
  // Asking for a point also reserves it, which is why the clerk's routine hands unused ones back.
  // The tray is therefore checked first, and once a point is found no later step refuses the
  // deposit. An index of -1 means that no point is free.
  const auto [slot, index] = c.MoneyBox->GetAvailablePoint();
  if (index == -1 || !slot) {
    ShowInstruction("Cash Tray is Full!");
    return;
  }
  // Stopped before the stack leaves the desk, so the count-up doesn't run on over the next
  // visitor's screen.
  c.StopCashAnimation();
  if (c.receptionCamScript) c.receptionCamScript->NoteMoveTowardMoneyBoxPoint(slot->gameObject());
  c.HandleCustomerRewards();
  c.bankCustomer->MoveTowardExitPoint();
  c.bankCustomer = nullptr;
  c.PlayTransactionSounds();
  // Follows the rewards on purpose: an ordinary service moves the count from 3 to 4, while a
  // penalty has just set it to -1 and this step makes it 0.
  ++c.ServedCustomerCount;
  CheckTrash();
  if (bill) {
    LogEvent("BillingCustmrServed");
    if (BankReceptionUI* hud = Hud()) hud->EnableBillPanel(false);
  } else {
    LogEvent("DepositCustmrServed");
    Tutorial("Deposit_Customer", "Press_ConfirmDeposit", "Serve_DepositCustomer");
  }
}

void BankReceptionComputer::HandleDepositConfirmation() { DepositIntoTray(*this, false); }
void BankReceptionComputer::HandleBillingDepositConfirmation() { DepositIntoTray(*this, true); }

void BankReceptionComputer::HandleWithdrawConfirmation() {
  IDPass = false;
  BankReceptionUI* hud = Hud();
  // The match must be exact: for 120 asked, a count of 100 or of 140 is refused alike. The counted
  // total lives on the HUD, so without a HUD the payout is refused too. bankCustomer is kept in
  // both cases.
  if (!hud || bankCustomer->totalAmount != hud->totalCashAmount) {
    ShowInstruction("Amount mismatch. Count again.");
    return;
  }
  CompletePayout(*this);
  LogEvent("WithdrwCustmrServed");
  Tutorial("WithDraw_Customer", "Select_Notes", "Serve_WithDrawCustomer");
  // The first payout completed by the player opens this counter for a teller. The stored flag
  // keeps later payouts from repeating the unlock.
  if (BankManager::BankSavableData* bank = BankRecord(); bank && !bank->CounterReadyForTeller) {
    bank->CounterReadyForTeller = true;
    BankManager::instance->CounterUnlockForEmployee(2);
  }
}

// ---- rewards and penalty ----

void BankReceptionComputer::HandleCustomerRewards() {
  // Reads isFake and TotalAmount but not the visitor, so the locker confirm can call it after
  // bankCustomer has been cleared.
  if (isFake)
    ApplyFakeCustomerPenalty();
  else
    ApplyStandardReward();
}

// Each payment is logged with what it was paid for, so a day's cash can be accounted for.
void BankReceptionComputer::ApplyStandardReward() {
  // The 2 is a percentage: a TotalAmount of 500 pays 10 cash. The XP is a fixed 4 whatever the
  // amount.
  const int cash = Share(TotalAmount, 2);
  engine::log::Info("Counter {} pays {} cash for {} at 2%", counterId, cash, TotalAmount);
  Pay(4, cash);
}

void BankReceptionComputer::ApplyStandardRewardAccountOpening() {
  // The player's fee setting is the percentage here: with a fee of 15, a TotalAmount of 200 pays
  // 30. The confirm handler refreshes accountOpenPercentage just before this runs.
  const int cash = Share(TotalAmount, accountOpenPercentage);
  engine::log::Info("Counter {} pays {} cash for {} at {}%", counterId, cash, TotalAmount, accountOpenPercentage);
  Pay(4, cash);
}

void BankReceptionComputer::ApplyFakeCustomerPenalty() {
  ShowInstruction("Penalty Applied \xe2\x80\x94 fake ID customer served.");
  engine::log::Info("Counter {} takes {} cash back for a mismatching card served", counterId, moneyDeduct);
  if (PlayerDataManager::instance) PlayerDataManager::instance->UpdateXP(-XPDeduct);
  if (HudCounters::instance) HudCounters::instance->MinusUpdateXP(-XPDeduct);
  if (PlayerDataManager::instance) PlayerDataManager::instance->UpdateCash(-moneyDeduct);
  if (HudCounters::instance) HudCounters::instance->UpdateCurrency(-moneyDeduct);
  // Cleared so that the penalty falls once. A caller that still needs to know about the mismatch
  // has to read isFake before calling.
  isFake = false;
  // Set to -1 and not 0 because the confirm handler adds one afterwards, which restarts the count
  // at 0.
  ServedCustomerCount = -1;
}

// ---- account opening ----

void BankReceptionComputer::HandleAccountOpeningConfirmation() {
  IDPass = false;
  PlayTransactionSounds();
  // The fee percentage this visitor will put up with. With a fee of 15, a draw of 12 turns the
  // visitor away, while 15 or more is accepted, because the test below is strictly less than.
  const int r = engine::Random::Range(accountOpenMinPercentage, accountOpenMaxPercentage);
  BankManager::BankSavableData* bank = BankRecord();
  // The hub's reading of the record's fee, kept within the range the fee tab allows.
  accountOpenPercentage = BankManager::instance ? BankManager::instance->AccountOpenFee() : 15;
  bool opened = false;       // the visitor was served: a new account, or the penalty for a mismatching card
  bool accountRow = false;   // and an account row was written for it
  if (r < accountOpenPercentage) {
    checkWait = true;
    // A fee that is too high also closes the first counter for a time; AccountOpeningDelayedAction
    // opens it again. The empty test protects the access to index 0.
    if (BankManager::instance && !BankManager::instance->posCounters.empty())
      BankManager::instance->posCounters[0].isActive = false;
    ShowRefusalMarker(*bankCustomer);
    ShowInstruction("Account Open Fee is High");
    // Turned away by the fee: like a rejection, a mismatching card ends here without a penalty.
    if (isFake) {
      // No penalty runs on this branch, so the flag is lowered here, and the count is set to -1
      // for the increment below to bring it to 0.
      isFake = false;
      ServedCustomerCount = -1;
    }
  } else {
    checkWait = false;
    const bool mismatching = isFake;  // the penalty clears it
    opened = HandleCustomerRewardsAccountOpening();
    accountRow = opened && !mismatching;
  }
  if (checkWait) StartRoutine(AccountOpeningDelayedAction());
  bankCustomer->MoveTowardExitPoint();
  bankCustomer = nullptr;
  ++ServedCustomerCount;
  CheckTrash();
  // Only a visitor who took the account counts toward the ten; a mismatching card opens none.
  if (accountRow && bank && bank->OpenAccCustomerServed <= MaxAccOpenServed) {
    // The old value is kept to catch one exact step: 9 becoming 10 asks for the app review, and no
    // other step does. The guard above lets the count go one past MaxAccOpenServed and then holds
    // it there.
    const int before = bank->OpenAccCustomerServed++;
    if (before == 9 && GameManager::instance) GameManager::instance->callWaitForAppReviewCoroutine();
  }
  // Tests the stored count and not this visitor, so from the tenth account on it runs again for
  // later visitors, including those turned away by the fee.
  if (bank && bank->OpenAccCustomerServed > 9) {
    Tutorial("New_Acoount", "Ten_new_AccountOpen", "Open_New_Accounts");
    BankManager::instance->CounterUnlockForEmployee(0);
  }
  if (BankManager::instance) BankManager::instance->CheckBankProgress(true);
  HandleAccOpenMaxServing();
  if (opened) LogEvent("NewAccCustmrServed");
  Tutorial("Bank_Customer", "Press_Confirm", "Serve_BankCustomer");
}

// True for both endings that count as served, the penalty and the new account. False means the
// account row wasn't written, which includes having no database, and then no fee is paid either.
bool BankReceptionComputer::HandleCustomerRewardsAccountOpening() {
  if (isFake) {
    ApplyFakeCustomerPenalty();
    return true;
  }
  const std::string gender = bankCustomer->gender == Gender::Male ? "male" : "female";
  // The 0 after the random opening balance stands where the loan counter passes the loan amount:
  // an ordinary account starts without a loan.
  const bool written = BankDataBase::instance &&
                       BankDataBase::instance->InsertDataIntoAccounts("", customerName, engine::Random::Range(500, 1001),
                                                                      0, gender);
  // No account, no fee: the visitor leaves without one.
  if (!written) {
    ShowInstruction("Account Could Not Be Opened!");
    return false;
  }
  ApplyStandardRewardAccountOpening();
  return true;
}

engine::Routine BankReceptionComputer::AccountOpeningDelayedAction() {
  co_await engine::Wait{60};
  // Tested again after the wait, since the manager or its counter list may have gone in the
  // meantime.
  if (BankManager::instance && !BankManager::instance->posCounters.empty())
    BankManager::instance->posCounters[0].isActive = true;
}

// ---- reject ----

void BankReceptionComputer::OnPressReject() {
  ForgetServedVisitors();
  if (!bankCustomer) return;
  if (cardMachine) cardMachine->customerServed();
  IDPass = false;
  Show(defaultPanel, true);
  ResetIDVerificationUI();
  // Rejecting a mismatching card costs nothing, but the flag must not stay up for a later service
  // to be penalised. The -1 becomes 0 when the rejection handler adds its one.
  if (isFake) {
    isFake = false;
    ServedCustomerCount = -1;
  }
  // A copy and not a reference: HandleGeneralRejection still reads the action after TurnAway has
  // dealt with the visitor.
  const std::string action = bankCustomer->selectedAction;
  if (action == kWithdraw) {
    HandleWithdrawRejection();
  } else if (action == kDeposit) {
    HandleDepositRejection();
  } else if (action == kLocker) {
    // The briefcase and valuables are removed before the shared rejection, which hides the locker
    // panels but doesn't touch the objects on the desk.
    DeleteSpawneditems();
    HandleGeneralRejection(action);
  } else if (action == kBilling) {
    HandleBillingDepositRejection();
  } else {
    HandleGeneralRejection(action);
  }
}

void BankReceptionComputer::HandleWithdrawRejection() {
  ++ServedCustomerCount;
  CheckTrash();
  stopCountingClearTxt();
  if (currentNoteAtTarget) onPressWithDrawReject();
  TurnAway(*this);
  // Without a camera script the index is -1 and the tray is left alone; otherwise the tray is
  // given the index of the note in hand to make that stack active again.
  const int slot = receptionCamScript ? receptionCamScript->noteInHandIndex : -1;
  if (MoneyBox && slot >= 0) MoneyBox->activeNoteStack(slot);
  LogEvent("WithDrwCustmrRejct");
}

// A deposit has not entered the tray before its confirm, so there is no slot to give back. It is
// enough to stop the count-up and have the stack on the desk undo itself.
void BankReceptionComputer::HandleDepositRejection() {
  ++ServedCustomerCount;
  CheckTrash();
  StopCashAnimation();
  TurnAway(*this);
  onPressDepositReject();
  LogEvent("DepositCustmrRejct");
}

// Follows the deposit rejection step for step and logs the same event name, so rejected bills are
// counted together with rejected deposits.
void BankReceptionComputer::HandleBillingDepositRejection() {
  ++ServedCustomerCount;
  Show(defaultPanel, true);
  CheckTrash();
  StopCashAnimation();
  TurnAway(*this);
  onPressDepositReject();
  LogEvent("DepositCustmrRejct");
}

// Serves account openings, lockers and whatever action has no rejection of its own. Hiding both
// locker panels does no harm when neither is open.
void BankReceptionComputer::HandleGeneralRejection(const std::string& action) {
  CheckTrash();
  Show(LockerInwardPanel, false);
  Show(LockerWithdrawPanel, false);
  Show(defaultPanel, true);
  ++ServedCustomerCount;
  TurnAway(*this);
  LogEvent(action == kOpenAccount ? "NewAccCustmrRejct" : "LockerCustmrRejct");
}

void BankReceptionComputer::ResetIDVerificationUI() {
  if (BankReceptionUI* hud = Hud()) {
    hud->EnableIdentityUIPanel(false);
    hud->confirmIDBTN(false);
    hud->rejectBTN(false);
  }
}

// A refused payout note gets its way back from the deposit stack's drawer points. Without that
// stack it is passed null.
void BankReceptionComputer::onPressWithDrawReject() {
  auto* note = currentNoteAtTarget ? currentNoteAtTarget->GetComponent<WithdrawNotes>() : nullptr;
  DepositNotes* stack = NoteStack ? NoteStack->GetComponent<DepositNotes>() : nullptr;
  if (note) note->onPressRej(stack ? stack->drawerPoints() : nullptr);
}

void BankReceptionComputer::onPressDepositReject() {
  if (DepositNotes* stack = NoteStack ? NoteStack->GetComponent<DepositNotes>() : nullptr) stack->onPressRej();
}

void BankReceptionComputer::PlayTransactionSounds() {
  SoundController::Play(btnSound);
  SoundController::Play(cashSound);
}

}  // namespace game
