// The counter computer's locker and loan counters: the briefcase and valuables on the desk, the
// locker confirm, and a loan's form, approval, payout or rejection.
#include "bank/bank_brief_case.h"
#include "bank/bank_customer.h"
#include "bank/bank_data_base.h"
#include "bank/bank_locker_manager.h"
#include "bank/bank_manager.h"
#include "bank/bank_reception_camera.h"
#include "bank/bank_reception_computer.h"
#include "bank/bank_reception_computer_serving_steps.h"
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

// The locker half matches the visitor's selectedLockerAction to a deposit or withdrawal screen; a
// deposit lays out a briefcase and valuables and offers confirm once the case is full. The loan
// half leads from the form to approval, which reuses the withdraw screen, and then to a payout
// that is checked, recorded and completed in that order. isReportGen and isLoanAprroved remember
// the loan's stage so that its screens can be rebuilt. spawnedBriefCase can outlast its visitor,
// so it is tested apart from bankCustomer.
constexpr const char* kLockerDeposit = "Locker Deposit";
constexpr const char* kLockerWithdraw = "Locker Withdraw";
constexpr const char* kLockersFull = "All Lockers Are Full!";

// Walks from the last child to the first, so the indexes still to be visited stay valid even if a
// destroyed child leaves the list at once. A parent without children starts at -1 and the loop
// doesn't run.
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
  if (!c.loanApplication) return;
  c.loanApplication->OnResetLoanApplicationPoistion();
  c.loanApplication->gameObject()->SetActive(false);
}

// The report screen off and its rows gone, the idle screen back.
void ClearLoanReport(BankReceptionComputer& c) {
  Show(c.defaultPanel, true);
  Show(c.loanReportPanel, false);
  // The rows belong to one visitor's report; left in place they would mix with the rows of the
  // next.
  DestroyChildren(c.loanReportGenRowContainer);
  // Left up, this flag would make RestoreLoanScreens bring back an empty report as soon as another
  // visitor is seated.
  c.isReportGen = false;
}

// The cast drops a fraction, so 2500.75 would become 2500. The payout screen, the amount check and
// the account row all use this one figure, which keeps them equal.
int LoanUnits(const BankCustomer& customer) { return static_cast<int>(customer.GetLoanAmount()); }

}  // namespace

// ---- locker counter ----

void BankReceptionComputer::ShowLockerPanel(const std::string& firstName, const std::string& lastName) {
  if (!bankCustomer) return;
  // Kept in the member because HandleLockerConfirmation decides by it later, when the confirm
  // button is pressed.
  selectedAction = bankCustomer->selectedLockerAction;
  if (!IDPass) return;
  const bool deposit = selectedAction == kLockerDeposit;
  if (!deposit && selectedAction != kLockerWithdraw) return;
  BankReceptionUI* hud = Hud();
  if (hud) hud->CashPanel(false);
  // A withdrawal has nothing to pack, so it can be confirmed at once. A deposit waits for
  // HandleBriefCaseStatus to find the briefcase full.
  if (!deposit && hud) hud->confirmBTN(true);
  // Lockers are checked just for a deposit that has no briefcase on the desk yet. Opening the
  // screen again with the case already laid out doesn't turn the visitor away.
  if (deposit && !spawnedBriefCase && !LockerFreeForDeposit()) {
    TurnAwayDepositForFullLockers(*bankCustomer);
    // The helper needs the visitor, so bankCustomer is cleared after it. The rest returns the
    // counter to idle, with no ID passed and no button left to press.
    IDPass = false;
    bankCustomer = nullptr;
    ShowOnly(*this, nullptr);
    Show(defaultPanel, true);
    ResetIDVerificationUI();
    if (hud) hud->confirmBTN(false);
    return;
  }
  ShowOnly(*this, nullptr);
  if (deposit) {
    SetText(LockerInFirstName, firstName);
    SetText(LockerInLastName, lastName);
    Show(LockerInwardPanel, true);
    // When the screen is opened again, the briefcase already on the desk is kept instead of adding
    // a second one.
    if (!spawnedBriefCase) SpawnLockerItems();
  } else {
    SetText(LockerWFirstName, firstName);
    SetText(LockerWLastName, lastName);
    Show(LockerWithdrawPanel, true);
    Show(blockedStatus, bankCustomer->isBlocked);
  }
}

// Without a locker manager the answer is false, so a deposit is turned away and not accepted with
// nowhere to put it.
bool BankReceptionComputer::LockerFreeForDeposit() {
  return BankLockerManager::instance && BankLockerManager::instance->HasLockerForNewDeposit();
}

// Shared by the player's screen and the clerk's routine. The visitor is a parameter because the
// two hold theirs in different members, bankCustomer and empCustomerRef.
void BankReceptionComputer::TurnAwayDepositForFullLockers(BankCustomer& visitor) {
  // Refused before anything is laid out or taken: a briefcase with no locker to go to would be
  // left loose in the bank, and its valuables lost with the next restart.
  engine::log::Info("Locker counter {}: every locker is taken; the deposit visitor is sent away", counterId);
  ShowInstruction(kLockersFull);
  ShowRefusalMarker(visitor);
  visitor.MoveTowardExitPoint();
  // Placed after the exit order, as in SendServedVisitorOut, so that the visitor who has just been
  // sent off is dropped from the counter's references.
  ForgetServedVisitors();
  LogEvent("LockerCustmrLockersFull");
}

void BankReceptionComputer::SpawnLockerItems() {
  if (lockerItemsSpawned || !bankCustomer) return;
  if (briefCase.empty() || !briefCaseSpawnedPoint) {
    engine::log::Warning("Locker counter {} has no briefcase template or point", counterId);
    return;
  }
  engine::Transform& point = briefCaseSpawnedPoint->transform();
  engine::GameObject* bag = engine::Engine::Get().Instantiate(briefCase, point.position(), point.rotation());
  if (!bag) return;
  spawnedBriefCase = bag;
  // Opens the lid for packing; the confirm closes it again with an opening of 0.
  if (auto* lid = bag->GetComponent<BankBriefCase>()) lid->openDoor(60, 2);
  // The parent matters beyond placement: HandleBriefCaseStatus counts this point's children to
  // learn whether the briefcase is still on the desk.
  bag->transform().SetParent(&point, true);
  const std::vector<engine::TemplateRef> items = bankCustomer->ReturnLockerItems();
  // Raised once the briefcase exists. The early returns above leave it down, so a failed attempt
  // can be repeated.
  lockerItemsSpawned = true;
  // Stops at the shorter list: 4 spots and 3 items lay out 3. A missing spot or an empty name
  // skips its own pair and doesn't shift the others, so item 2 still lands on spot 2.
  for (size_t i = 0; i < lockerItemsSpawnPoints.size() && i < items.size(); ++i) {
    engine::GameObject* spot = lockerItemsSpawnPoints[i];
    if (!spot || items[i].name.empty()) continue;
    engine::Engine::Get().Instantiate(items[i].name, spot->transform().position(), spot->transform().rotation(),
                                      &spot->transform());
  }
}

void BankReceptionComputer::HandleBriefCaseStatus() {
  // No child under the point means the briefcase has been carried off. Forgetting it here is what
  // allows the next deposit to lay out a new one.
  if (briefCaseSpawnedPoint && briefCaseSpawnedPoint->transform().childCount() == 0) {
    spawnedBriefCase = nullptr;
    return;
  }
  // Beyond this point the check matters only while the player sits at an active locker counter
  // with a visitor and a briefcase.
  if (!isCounterActive || !bankCustomer || counterType != BankCounterType::LockerCounter || !spawnedBriefCase ||
      !enterCounter)
    return;
  auto* bag = spawnedBriefCase->GetComponent<BankBriefCase>();
  isBriefCaseFull = bag && bag->CheckBriefCaseStatus();
  if (isBriefCaseFull)
    if (BankReceptionUI* hud = Hud()) hud->confirmBTN(true);
}

void BankReceptionComputer::HandleLockerConfirmation() {
  // Tested before anything changes, so this refusal leaves bankCustomer and the briefcase as they
  // are.
  if (!IDPass) {
    ShowInstruction("Pick The Previous Customer BriefCase First!");
    return;
  }
  Tutorial("Locker_Customer", "Press_Locker_Confirm", "Serve_LockerCustomer");
  IDPass = false;
  if (BankReceptionUI* hud = Hud()) hud->confirmBTN(false);
  Show(LockerWithdrawPanel, false);
  Show(LockerInwardPanel, false);
  Show(defaultPanel, true);
  PlayTransactionSounds();
  // The depositor leaves but the closed briefcase stays on the desk. spawnedBriefCase keeps
  // pointing at it until HandleBriefCaseStatus finds it gone.
  if (selectedAction == kLockerDeposit) {
    bankCustomer->MoveTowardExitPoint();
    if (BankBriefCase* bag = spawnedBriefCase ? spawnedBriefCase->GetComponent<BankBriefCase>() : nullptr)
      bag->openDoor(0, 2);
  } else if (engine::Transform* locker = BankLockerManager::instance ? BankLockerManager::instance->GetLockerPoint()
                                                                      : nullptr) {
    bankCustomer->MoveTowardsLockerRoom(locker);
  } else {
    // No locker holds a briefcase any more: the visitor has nothing to collect and leaves.
    engine::log::Warning("No occupied locker holds a briefcase; the locker visitor leaves");
    bankCustomer->MoveTowardExitPoint();
  }
  // May come before the rewards, since those work from isFake and TotalAmount and not from the
  // visitor.
  bankCustomer = nullptr;
  HandleCustomerRewards();
  ++ServedCustomerCount;
  if (BankManager::instance) BankManager::instance->CheckTrashStatus();
  LogEvent("LockerCounterCustmrServed");
  // Clears what is still lying on the item spots; lowering the flag then lets SpawnLockerItems run
  // for the next deposit.
  for (const auto& spot : lockerItemsSpawnPoints) DestroyChildren(spot);
  lockerItemsSpawned = false;
}

// Used when a locker visitor is rejected. Unlike the confirm, it destroys the briefcase too,
// because nothing was accepted for storage.
void BankReceptionComputer::DeleteSpawneditems() {
  for (const auto& spot : lockerItemsSpawnPoints) DestroyChildren(spot);
  if (spawnedBriefCase) engine::Destroy(spawnedBriefCase);
  spawnedBriefCase = nullptr;
  lockerItemsSpawned = false;
}

// ---- loan counter ----

void BankReceptionComputer::OnConfirmLoanCounterBtn() {
  if (!loanApplication) return;
  engine::GameObject* form = loanApplication->gameObject();
  // The form is shown just while the player holds the seat; called at another time, this puts it
  // out of sight.
  if (!enterCounter) {
    form->SetActive(false);
    return;
  }
  if (!bankCustomer) return;
  form->SetActive(true);
  if (auto* outline = form->GetComponent<engine::Outline>()) outline->SetEnabled(true);
}

void BankReceptionComputer::OnLoanApproved() {
  if (!bankCustomer) return;
  ShowLoanButtons(false);
  PutFormAway(*this);
  ClearLoanReport(*this);
  isLoanAprroved = true;
  // Set before the withdraw screen opens, because that screen prints TotalAmount. The visitor's
  // selectedAction is still the loan, so the next confirm reaches HandleWithdrawLoanConfirmation.
  TotalAmount = LoanUnits(*bankCustomer);
  ShowWithdrawPanel(bankCustomer->customerName);
  LogEvent("LoanGiventoCus");
}

void BankReceptionComputer::HandleWithdrawLoanConfirmation() {
  BankReceptionUI* hud = Hud();
  // The counted cash must equal the loan exactly: 2900 counted for a loan of 3000 is refused.
  // IDPass and isLoanAprroved stay up, so the visitor can be paid after a new count.
  if (!hud || hud->totalCashAmount != LoanUnits(*bankCustomer)) {
    ShowInstruction("Amount mismatch. Count again.");
    // OnPressConfirm has just put up the idle screen. These two lines swap the payout screen back
    // for the recount.
    Show(withdrawPanel, true);
    Show(defaultPanel, false);
    ClearNote();
    return;
  }
  // The loan's account row is written with the payout, so no reload finds one without the other.
  // It holds the visitor's own name: the first name, or the whole stored name of a visitor drawn
  // from the accounts, which a later visitor drawn from this row then carries unchanged.
  const bool written = BankDataBase::instance &&
                       BankDataBase::instance->InsertDataIntoAccounts(
                           "", bankCustomer->customerName, engine::Random::Range(500, 1001), LoanUnits(*bankCustomer),
                           bankCustomer->gender == Gender::Male ? "male" : "female");
  // With no row written there is no payout either: the notes on the desk are taken back and the
  // loan ends like a rejected one.
  if (!written) {
    ShowInstruction("Loan Could Not Be Recorded!");
    ClearNote();
    OnLoanReject();
    return;
  }
  IDPass = false;
  isLoanAprroved = false;
  CompletePayout(*this);
  LogEvent("LoanCustmrServed");
}

// Also ends a loan whose row could not be written. The null test lets it reset the screens when no
// visitor is seated.
void BankReceptionComputer::OnLoanReject() {
  IDPass = false;
  isLoanAprroved = false;
  ShowLoanButtons(false);
  ClearLoanReport(*this);
  if (bankCustomer) bankCustomer->Reject();
  bankCustomer = nullptr;
  PutFormAway(*this);
  PlayTransactionSounds();
  LogEvent("LoanReject");
}

void BankReceptionComputer::RestoreLoanScreens() {
  // A report needs its visitor: with nobody seated the idle screen is shown even if the flag is
  // still up.
  const bool report = isReportGen && bankCustomer;
  Show(defaultPanel, !report);
  Show(loanReportPanel, report);
  ShowLoanButtons(report);
  // An approved loan goes past the report, whose flag was lowered at approval. The idle screen
  // chosen above is then replaced by the payout screen.
  if (!isLoanAprroved) return;
  if (BankReceptionUI* hud = Hud()) hud->CashPanel(true);
  Show(withdrawPanel, true);
  Show(defaultPanel, false);
}

}  // namespace game
