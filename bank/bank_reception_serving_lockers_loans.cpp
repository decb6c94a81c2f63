// BankReceptionServing at the locker and loan counters: the briefcase and valuables on the desk, the
// locker confirm, and a loan's form, approval, payout or rejection.
#include "bank/bank_reception_serving.h"

#include "bank/bank_brief_case.h"
#include "bank/bank_customer.h"
#include "bank/bank_data_base.h"
#include "bank/bank_locker_manager.h"
#include "bank/bank_manager.h"
#include "bank/bank_reception_camera.h"
#include "bank/bank_reception_computer.h"
#include "bank/bank_reception_identity.h"
#include "bank/bank_reception_screens.h"
#include "bank/bank_reception_seat.h"
#include "bank/bank_reception_serving_steps.h"
#include "core/game_events.h"
#include "bank/loan_application.h"
#include "bank/money_box.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/graphics/outline.h"
#include "engine/graphics/text_mesh.h"
#include "ui/bank_reception_ui.h"

namespace game {

using namespace serving_steps;

namespace {

// Two desk services run here, each split over several calls that hand over through this object's
// fields and the visitor in computer.bankCustomer. A locker deposit starts in ShowLockerPanel,
// which lays out the briefcase; HandleBriefCaseStatus watches it fill and enables the confirm
// button; HandleLockerConfirmation ends the visit. A withdrawal goes straight from panel to
// confirm. A loan passes from form and report to OnLoanApproved, whose isLoanAprroved flag stands
// until the payout is confirmed or the loan rejected. Whatever ends a visit clears IDPass and
// bankCustomer, so the next visitor starts from the identity check.
constexpr const char* kLockerDeposit = "Locker Deposit";
constexpr const char* kLockerWithdraw = "Locker Withdraw";
constexpr const char* kLockersFull = "All Lockers Are Full!";

// Walks from the last child to the first, so the indexes still to come stay valid whether a
// destroyed child leaves the list at once or later. A null parent is skipped.
void DestroyChildren(engine::GameObject* parent) {
  if (!parent) return;
  engine::Transform& t = parent->transform();
  for (int i = t.childCount() - 1; i >= 0; --i) engine::Destroy(t.GetChild(i)->gameObject());
}

void ShowLoanButtons(bool shown) {
  if (BankReceptionUI* hud = Hud()) {
    hud->EnableLoanRejectBtn(shown);
    hud->EnableLoanApprovedBtn(shown);
  }
}

// The form back on its desk spot and out of sight.
void PutFormAway(BankReceptionComputer& c) {
  if (!c.serving->loanApplication) return;
  c.serving->loanApplication->OnResetLoanApplicationPoistion();
  c.serving->loanApplication->gameObject()->SetActive(false);
}

// The report screen off and its rows gone, the idle screen back.
void ClearLoanReport(BankReceptionComputer& c) {
  Show(c.screens->defaultPanel, true);
  Show(c.screens->loanReportPanel, false);
  DestroyChildren(c.screens->loanReportGenRowContainer);
  c.serving->isReportGen = false;
}

// The cast drops any fraction: 1999.9 becomes 1999. The amount to pay, the cash check and the
// account row all go through this function, so they compare and store the same whole number.
int LoanUnits(const BankCustomer& customer) { return static_cast<int>(customer.GetLoanAmount()); }

}  // namespace

// ---- locker counter ----

void BankReceptionServing::ShowLockerPanel(const std::string& firstName, const std::string& lastName) {
  if (!computer.bankCustomer) return;
  // Kept on the object because HandleLockerConfirmation reads it later to choose between the exit
  // and the locker room. It is stored even when the identity check below stops the panel.
  selectedAction = computer.bankCustomer->selectedLockerAction;
  if (!computer.identity->IDPass) return;
  const bool deposit = selectedAction == kLockerDeposit;
  if (!deposit && selectedAction != kLockerWithdraw) return;
  BankReceptionUI* hud = Hud();
  if (hud) hud->CashPanel(false);
  // A withdrawal has nothing to pack and can be confirmed at once. A deposit gets the button from
  // HandleBriefCaseStatus when the case is full.
  if (!deposit && hud) hud->confirmBTN(true);
  // A free locker is asked for only while no briefcase is on the desk. With one already laid out,
  // the panel just reopens and nothing is spawned again.
  if (deposit && !spawnedBriefCase && !LockerFreeForDeposit()) {
    TurnAwayDepositForFullLockers(*computer.bankCustomer);
    computer.identity->IDPass = false;
    computer.bankCustomer = nullptr;
    ShowOnly(computer, nullptr);
    Show(computer.screens->defaultPanel, true);
    computer.ResetIDVerificationUI();
    if (hud) hud->confirmBTN(false);
    return;
  }
  // Null hides the five shared screens and shows none. The locker panels are not among those five,
  // so each branch below switches on its own.
  ShowOnly(computer, nullptr);
  if (deposit) {
    SetText(computer.screens->LockerInFirstName, firstName);
    SetText(computer.screens->LockerInLastName, lastName);
    Show(computer.screens->LockerInwardPanel, true);
    if (!spawnedBriefCase) SpawnLockerItems();
  } else {
    SetText(computer.screens->LockerWFirstName, firstName);
    SetText(computer.screens->LockerWLastName, lastName);
    Show(computer.screens->LockerWithdrawPanel, true);
    Show(computer.screens->blockedStatus, computer.bankCustomer->isBlocked);
  }
}

// Without a locker manager the answer is no, so the deposit is refused rather than accepted with
// nowhere to go.
bool BankReceptionServing::LockerFreeForDeposit() {
  return BankLockerManager::instance && BankLockerManager::instance->HasLockerForNewDeposit();
}

void BankReceptionServing::TurnAwayDepositForFullLockers(BankCustomer& visitor) {
  // Refused before anything is laid out or taken: a briefcase with no locker to go to would be
  // left loose in the bank, and its valuables lost with the next restart.
  engine::log::Info("Locker counter {}: every locker is taken; the deposit visitor is sent away", computer.counterId);
  ShowInstruction(kLockersFull);
  ShowRefusalMarker(visitor);
  visitor.MoveTowardExitPoint();
  computer.ForgetServedVisitors();
  LogEvent("LockerCustmrLockersFull");
}

void BankReceptionServing::SpawnLockerItems() {
  // Needs a visitor, since the valuables come from ReturnLockerItems. The flag keeps a second call
  // from laying out a second set.
  if (lockerItemsSpawned || !computer.bankCustomer) return;
  if (briefCase.empty() || !briefCaseSpawnedPoint) {
    engine::log::Warning("Locker counter {} has no briefcase template or point", computer.counterId);
    return;
  }
  engine::Transform& point = briefCaseSpawnedPoint->transform();
  engine::GameObject* bag = engine::Engine::Get().Instantiate(briefCase, point.position(), point.rotation());
  if (!bag) return;
  spawnedBriefCase = bag;
  if (auto* lid = bag->GetComponent<BankBriefCase>()) lid->openDoor(60, 2);
  // The parent link matters to HandleBriefCaseStatus, which takes a point without children to mean
  // that the case is gone.
  bag->transform().SetParent(&point, true);
  const std::vector<engine::TemplateRef> items = computer.bankCustomer->ReturnLockerItems();
  // Set only once the briefcase exists, so an attempt that stopped earlier can be repeated.
  lockerItemsSpawned = true;
  // The shorter list sets the limit: four spots and three items fill three spots, and extra items
  // are not placed. An empty spot reference or unnamed item is skipped without shifting the rest.
  for (size_t i = 0; i < lockerItemsSpawnPoints.size() && i < items.size(); ++i) {
    engine::GameObject* spot = lockerItemsSpawnPoints[i];
    if (!spot || items[i].name.empty()) continue;
    engine::Engine::Get().Instantiate(items[i].name, spot->transform().position(), spot->transform().rotation(),
                                      &spot->transform());
  }
}

void BankReceptionServing::HandleBriefCaseStatus() {
  // Checked before the seat and visitor tests, so a case carried off is forgotten even when nobody
  // is being served, and the next deposit can lay out a new one.
  if (briefCaseSpawnedPoint && briefCaseSpawnedPoint->transform().childCount() == 0) {
    spawnedBriefCase = nullptr;
    return;
  }
  if (!computer.seat->isCounterActive || !computer.bankCustomer || computer.counterType != BankCounterType::LockerCounter || !spawnedBriefCase ||
      !computer.seat->enterCounter)
    return;
  auto* bag = spawnedBriefCase->GetComponent<BankBriefCase>();
  isBriefCaseFull = bag && bag->CheckBriefCaseStatus();
  if (isBriefCaseFull)
    if (BankReceptionUI* hud = Hud()) hud->confirmBTN(true);
}

void BankReceptionServing::HandleLockerConfirmation() {
  if (!computer.identity->IDPass) {
    ShowInstruction("Pick The Previous Customer BriefCase First!");
    return;
  }
  Tutorial("Locker_Customer", "Press_Locker_Confirm", "Serve_LockerCustomer");
  // Clearing the pass here makes a second press stop at the check above, so one visit is not
  // rewarded or counted twice.
  computer.identity->IDPass = false;
  if (BankReceptionUI* hud = Hud()) hud->confirmBTN(false);
  Show(computer.screens->LockerWithdrawPanel, false);
  Show(computer.screens->LockerInwardPanel, false);
  Show(computer.screens->defaultPanel, true);
  PlayTransactionSounds();
  if (selectedAction == kLockerDeposit) {
    computer.bankCustomer->MoveTowardExitPoint();
    // Brings the lid back to 0 from the 60 it was opened to in SpawnLockerItems.
    if (BankBriefCase* bag = spawnedBriefCase ? spawnedBriefCase->GetComponent<BankBriefCase>() : nullptr)
      bag->openDoor(0, 2);
  } else if (engine::Transform* locker = BankLockerManager::instance ? BankLockerManager::instance->GetLockerPoint()
                                                                      : nullptr) {
    computer.bankCustomer->MoveTowardsLockerRoom(locker);
  } else {
    // No locker holds a briefcase any more: the visitor has nothing to collect and leaves.
    engine::log::Warning("No occupied locker holds a briefcase; the locker visitor leaves");
    computer.bankCustomer->MoveTowardExitPoint();
  }
  // The visitor has been given a destination in each branch above; the reference is dropped only
  // after that.
  computer.bankCustomer = nullptr;
  HandleCustomerRewards();
  ++computer.identity->ServedCustomerCount;
  if (BankManager::instance) BankManager::instance->CheckTrashStatus();
  LogEvent("LockerCounterCustmrServed");
  // Only the valuables on the spots go. The briefcase stays on its point, and spawnedBriefCase
  // keeps referring to it until HandleBriefCaseStatus finds the point empty.
  for (const auto& spot : lockerItemsSpawnPoints) DestroyChildren(spot);
  lockerItemsSpawned = false;
}

// Unlike the confirm, this takes the briefcase too, leaving the desk as it was before
// SpawnLockerItems.
void BankReceptionServing::DeleteSpawneditems() {
  for (const auto& spot : lockerItemsSpawnPoints) DestroyChildren(spot);
  if (spawnedBriefCase) engine::Destroy(spawnedBriefCase);
  spawnedBriefCase = nullptr;
  lockerItemsSpawned = false;
}

// ---- loan counter ----

void BankReceptionServing::OnConfirmLoanCounterBtn() {
  if (!loanApplication) return;
  engine::GameObject* form = loanApplication->gameObject();
  // With the player out of the seat the form is hidden. Seated but without a visitor, it is left
  // as it is.
  if (!computer.seat->enterCounter) {
    form->SetActive(false);
    return;
  }
  if (!computer.bankCustomer) return;
  form->SetActive(true);
  if (auto* outline = form->GetComponent<engine::Outline>()) outline->SetEnabled(true);
}

void BankReceptionServing::OnLoanApproved() {
  if (!computer.bankCustomer) return;
  ShowLoanButtons(false);
  PutFormAway(computer);
  ClearLoanReport(computer);
  isLoanAprroved = true;
  TotalAmount = LoanUnits(*computer.bankCustomer);
  // Comes after ClearLoanReport, which switches the idle screen on, and after TotalAmount has been
  // set for the payout.
  ShowWithdrawPanel(computer.bankCustomer->customerName);
  LogEvent("LoanGiventoCus");
}

void BankReceptionServing::HandleWithdrawLoanConfirmation() {
  BankReceptionUI* hud = Hud();
  // A missing HUD counts as a mismatch, since there is no counted total to compare. The approval
  // and the visitor are kept, so the player can count again.
  if (!hud || hud->totalCashAmount != LoanUnits(*computer.bankCustomer)) {
    ShowInstruction("Amount mismatch. Count again.");
    Show(computer.screens->withdrawPanel, true);
    Show(computer.screens->defaultPanel, false);
    ClearNote();
    return;
  }
  // The loan's account row is written with the payout, so no reload finds one without the other.
  // It holds the visitor's own name: the first name, or the whole stored name of a visitor drawn
  // from the accounts, which a later visitor drawn from this row then carries unchanged.
  const bool written = BankDataBase::instance &&
                       BankDataBase::instance->InsertDataIntoAccounts(
                           "", computer.bankCustomer->customerName, engine::Random::Range(500, 1001), LoanUnits(*computer.bankCustomer),
                           computer.bankCustomer->gender == Gender::Male ? "male" : "female");
  // Nothing has been paid at this point, so a missing database or a failed insert turns the loan
  // into a rejection.
  if (!written) {
    ShowInstruction("Loan Could Not Be Recorded!");
    ClearNote();
    OnLoanReject();
    return;
  }
  computer.identity->IDPass = false;
  isLoanAprroved = false;
  // Must follow the insert, which reads the visitor's name, amount and gender: CompletePayout
  // clears computer.bankCustomer.
  CompletePayout(computer);
  LogEvent("LoanCustmrServed");
}

// Also the way out when the account row could not be written, so it undoes both stages, the report
// and the approved payout. It copes with a visitor already gone.
void BankReceptionServing::OnLoanReject() {
  computer.identity->IDPass = false;
  isLoanAprroved = false;
  ShowLoanButtons(false);
  ClearLoanReport(computer);
  if (computer.bankCustomer) computer.bankCustomer->Reject();
  computer.bankCustomer = nullptr;
  PutFormAway(computer);
  PlayTransactionSounds();
  LogEvent("LoanReject");
}

void BankReceptionServing::RestoreLoanScreens() {
  const bool report = isReportGen && computer.bankCustomer;
  Show(computer.screens->defaultPanel, !report);
  Show(computer.screens->loanReportPanel, report);
  ShowLoanButtons(report);
  // Approval has cleared isReportGen, so for an approved loan the lines above put up the idle
  // screen. The payout screen and cash panel then have to replace it.
  if (!isLoanAprroved) return;
  if (BankReceptionUI* hud = Hud()) hud->CashPanel(true);
  Show(computer.screens->withdrawPanel, true);
  Show(computer.screens->defaultPanel, false);
}

}  // namespace game
