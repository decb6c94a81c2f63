// BankReceptionSeat: taking and leaving a counter's seat: the hover label, the tap and its gates,
// the glides in and out, and what the player finds on the way; and the hub's forwarders to it.
#include "bank/bank_reception_seat.h"

#include "bank/bank_customer.h"
#include "bank/bank_manager.h"
#include "bank/bank_reception_camera.h"
#include "bank/bank_reception_computer.h"
#include "bank/bank_reception_identity.h"
#include "bank/bank_reception_screens.h"
#include "bank/bank_reception_serving.h"
#include "bank/bank_reception_serving_steps.h"
#include "bank/bank_reception_staffing.h"
#include "bank/bank_reception_tray.h"
#include "bank/deposit_notes.h"
#include "bank/loan_application.h"
#include "bank/money_box.h"
#include "core/game_controller.h"
#include "core/game_events.h"
#include "engine/core/camera.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/graphics/outline.h"
#include "premises/controlsmanager.h"
#include "ui/bank_reception_ui.h"
#include "ui/game_tutorial_manager.h"
#include "ui/hud_counters.h"
#include "ui/hud_messages.h"

namespace game {

namespace {

void HoverLabel(const std::string& text) {
  if (HudMessages* hud = HudMessages::instance) hud->DisplayHoverObjectName(text, true, HoverInstructionType::General);
}

// Without a tutorial manager every step counts as done, so the gates built on this let the player
// through.
bool TutorialStepDone(const char* area, const char* task, const char* subTask) {
  GameTutorialManager* tutorial = GameTutorialManager::instance;
  if (!tutorial) return true;
  const std::string sub = subTask;
  return tutorial->IsAreaTutorialComplete(area, task, &sub);
}

// The argument order differs from TutorialStepDone: task and step come first here and the area
// last. All are plain strings, so the compiler will not catch a swap.
void ReportTutorial(const char* task, const char* subTask, const char* area) {
  if (GameTutorialManager* tutorial = GameTutorialManager::instance) {
    const std::string a = area;
    tutorial->OnSubTaskComplete(task, subTask, &a);
  }
}

// Chosen by counter id, not by counterType. Ids outside 0 to 3 get the general label, so 4 gives
// "Bank Counter".
const char* HoverTextFor(int counterId) {
  switch (counterId) {
    case 0: return "Tap to Serve New Account Customers";
    case 1: return "Tap to Serve Deposit Customers";
    case 2: return "Tap to Serve Withdrawal Customers";
    case 3: return "Tap to Serve Locker Room Customers";
    default: return "Bank Counter";
  }
}

}  // namespace

// ---- hover and tap ----

void BankReceptionSeat::OnHoverItems() {
  GameController* game = GameController::instance;
  // With the tray point taken, a held item does not matter here: the counter's own label shows.
  if (game && game->currentPicketItem && !computer.deskTray->boxPointOccupied) {
    // While an item is held only a tray brings up a label. Either way the hover ends here, without
    // the outline or the interaction hint.
    if (BankReceptionTray::IsTray(game->currentPicketItem.get())) HoverLabel(BankReceptionComputer::kPlaceMoneyBox);
    return;
  }
  // The same condition refuses the tap in OnInteract, so the label already tells the player why.
  // Account opening counters are exempt.
  if (computer.counterType != BankCounterType::AccountOpening && computer.serving->OnlyServedAccCounter) {
    HoverLabel(BankReceptionComputer::kOpenTenAccounts);
    return;
  }
  HoverLabel(HoverTextFor(computer.counterId));
  if (HudMessages* hud = HudMessages::instance) hud->OnChangeInteraction(0, true);
  SetOutline(true);
}

void BankReceptionSeat::TurnOffOutline() { SetOutline(false); }

// True means the tap must be refused. The first step applies to every counter type, and some types
// then add one of their own.
bool BankReceptionSeat::TutorialGateHolds() const {
  if (!TutorialStepDone("Serve_BankCustomer", "Bank_Customer", "Customer_Reach")) return true;
  // A deposit counter, for example, needs both Customer_Reach and DepositCustomer_Reach. The
  // withdraw counter waits for PickMoney_FromSafe instead of a visitor's arrival, and types not
  // listed need only the shared step.
  switch (computer.counterType) {
    case BankCounterType::Deposit:
      return !TutorialStepDone("Serve_DepositCustomer", "Deposit_Customer", "DepositCustomer_Reach");
    case BankCounterType::Withdraw:
      return !TutorialStepDone("Serve_WithDrawCustomer", "WithDraw_Customer", "PickMoney_FromSafe");
    case BankCounterType::LockerCounter:
      return !TutorialStepDone("Serve_LockerCustomer", "Locker_Customer", "LockerCustomer_Reach");
    default:
      return false;
  }
}

// The gates run in order: tutorial, accounts first, held tool, tray. Each one returns before
// anything about the seat has changed, and only a tap that passes them all reaches
// PlayerEntersCounter.
void BankReceptionSeat::OnInteract() {
  if (TutorialGateHolds()) {
    ShowInstruction(BankReceptionComputer::kFollowTutorial);
    return;
  }
  // Comes before OnlyServedAccCounter is read, so the test below sees the flag as this call leaves
  // it.
  computer.HandleAccOpenMaxServing();
  if (computer.counterType != BankCounterType::AccountOpening && computer.serving->OnlyServedAccCounter) {
    HoverLabel(BankReceptionComputer::kOpenTenAccounts);
    return;
  }
  GameController* game = GameController::instance;
  // A held tool blocks the seat without any message.
  if (game && game->currentPickedTool) return;
  // Account opening and locker counters skip the tray gate and are marked active. The other types
  // sit down only if the tray gate agrees, and isCounterActive is not set for them here.
  if (computer.counterType == BankCounterType::AccountOpening || computer.counterType == BankCounterType::LockerCounter) {
    isCounterActive = true;
  } else if (!computer.deskTray->TrayGateLetsPlayerSit()) {
    return;
  }
  PlayerEntersCounter();
  if (HudMessages* hud = HudMessages::instance) hud->DisplayHoverObjectName("Bank Counter", false, HoverInstructionType::Unknown);
  SetOutline(false);
}

// ---- the seat ----

void BankReceptionSeat::PlayerEntersCounter() {
  // Lets SetupMismatchCustomerUI draw its card again for this sitting. Left raised, it would
  // return at once and show nothing.
  computer.identity->getId = false;
  // Raised at the start of the glide, not at its end, so the identity step may run before the
  // camera arrives.
  enterCounter = true;
  if (BankReceptionUI* hud = BankReceptionUI::instance) {
    // Clears what an earlier card left on the HUD. If a card is still due, the identity step shows
    // these parts again.
    hud->confirmIDBTN(false);
    hud->EnableIdentityUIPanel(false);
  }
  // A briefcase already on the desk means the locker visit is under way, so the name screen is not
  // opened again.
  if (computer.counterType == BankCounterType::LockerCounter && computer.bankCustomer && !computer.serving->spawnedBriefCase) ShowSeatedLockerScreen();
  if (BankReceptionUI* hud = BankReceptionUI::instance) hud->ActiveCounterId = computer.counterId;
  // The pose has to be taken while the player's own view is still in use, before the reception
  // camera is switched on. The glide then starts from where the player was looking.
  CachePlayerPosition();
  EnableReceptionCamera(true);
  if (Controlsmanager* controls = Controlsmanager::instance) controls->ActivateControls(false, 0);
  if (HudCounters* hud = HudCounters::instance) hud->EnableFPSPanel(false);
  // The rest of sitting down waits for the end of the glide in OnCompleteEnterToCounter. The
  // callback holds this object, so the seat must outlive the glide.
  if (BankReceptionCamera* camera = receptionCamScript.get())
    camera->SetCameraState(BankReceptionCounterCameraState::Enter, [this] { OnCompleteEnterToCounter(); });
  computer.staffing->SendClerkToRest();
}

// The player's first-person view is the main camera, which follows the rig's eyes.
void BankReceptionSeat::CachePlayerPosition() {
  // Without a main camera the last stored pose stays and is still given to the reception camera.
  if (engine::Camera* view = engine::Camera::main()) {
    playerStartPosition = view->transform()->position();
    playerStartRotation = view->transform()->rotation();
  }
  if (BankReceptionCamera* camera = receptionCamScript.get())
    camera->transform()->SetPositionAndRotation(playerStartPosition, playerStartRotation);
}

void BankReceptionSeat::EnableReceptionCamera(bool state) {
  // The scripted camera is preferred, and ReceptionCounterCam is switched only when there is no
  // script.
  if (BankReceptionCamera* camera = receptionCamScript.get()) camera->gameObject()->SetActive(state);
  else if (ReceptionCounterCam) ReceptionCounterCam->gameObject()->SetActive(state);
}

// Second half of sitting down, run when the glide ends: the HUD for the desk appears, the tutorial
// hears of it, and the manager learns which counter is occupied.
void BankReceptionSeat::OnCompleteEnterToCounter() {
  BankReceptionUI* hud = BankReceptionUI::instance;
  if (computer.counterType == BankCounterType::LockerCounter && hud) hud->CashPanel(false);
  if (computer.counterType == BankCounterType::LoanCounter) computer.RestoreLoanScreens();
  if (hud) hud->EnableReceptionUIPanel(true);
  if (HudCounters* ui = HudCounters::instance) {
    ui->EnableCashContainers(true);
    ui->UpdateGameProgressText(false, "");
  }
  ReportTutorial("Bank_Customer", "Bank_Reception_Mode", "Serve_BankCustomer");
  switch (computer.counterType) {
    case BankCounterType::Deposit: ReportTutorial("Deposit_Customer", "DepositCounter_Mode", "Serve_DepositCustomer"); break;
    case BankCounterType::Withdraw: ReportTutorial("WithDraw_Customer", "WithDrawCounter_Mode", "Serve_WithDrawCustomer"); break;
    case BankCounterType::LockerCounter: ReportTutorial("Locker_Customer", "LockerCounter_Mode", "Serve_LockerCustomer"); break;
    default: break;
  }
  if (BankManager::instance) BankManager::instance->OnPlayerOccupiedCounter(computer.counterId);
}

// With no visitor there is nothing to put away. Otherwise the record screen goes first, and then
// LeaveStepFor clears up by the visitor's action and calls ExitCounter itself.
void BankReceptionSeat::LeaveCounterBtnClicked() {
  if (!computer.bankCustomer) {
    ExitCounter();
    return;
  }
  if (computer.screens->IDPanel) computer.screens->IDPanel->SetActive(false);
  LeaveStepFor(SeatedAction());
}

// First half of leaving. The clerk and the HUD are dealt with at once, but enterCounter stays
// raised and the controls stay off until OnCompleteLeaveToCounter runs at the end of the glide.
void BankReceptionSeat::ExitCounter() {
  computer.staffing->SendClerkBackToWork();
  if (BankReceptionUI* hud = BankReceptionUI::instance) {
    hud->CashPanel(false);
    hud->DisableReceptionUIPanel();
  }
  if (HudCounters* ui = HudCounters::instance) ui->EnableCashContainers(false);
  if (BankReceptionCamera* camera = receptionCamScript.get())
    camera->SetCameraState(BankReceptionCounterCameraState::Exit, [this] { OnCompleteLeaveToCounter(); });
}

void BankReceptionSeat::OnCompleteLeaveToCounter() {
  if (computer.screens->defaultPanel) computer.screens->defaultPanel->SetActive(true);
  enterCounter = false;
  // Movement returns only after the glide. The speed is passed in because PlayerEntersCounter had
  // handed over 0.
  if (Controlsmanager* controls = Controlsmanager::instance) controls->ActivateControls(true, BankReceptionComputer::kWalkSpeedAfterLeaving);
  EnableReceptionCamera(false);
  if (HudCounters* ui = HudCounters::instance) ui->EnableFPSPanel(true);
  // The glide out is over, so the camera goes back to its resting state for the next sitting.
  if (BankReceptionCamera* camera = receptionCamScript.get())
    camera->bankReceptionCounterCameraState = BankReceptionCounterCameraState::Default;
  if (BankManager::instance) BankManager::instance->CheckBankProgress(true);
  if (computer.counterType == BankCounterType::Deposit) ReportTutorial("Deposit_Customer", "Leave_Deposit_Counter", "Serve_DepositCustomer");
  if (computer.counterType == BankCounterType::LockerCounter) ReportTutorial("Locker_Customer", "Leave_Locker_Counter", "Serve_LockerCustomer");
  if (computer.counterType == BankCounterType::LoanCounter && computer.screens->loanReportPanel) computer.screens->loanReportPanel->SetActive(false);
  if (BankReceptionUI* hud = BankReceptionUI::instance) hud->EnableBillPanel(false);
  // -1 stands for no counter, the counterpart of the counterId reported when the player sat down.
  if (BankManager::instance) BankManager::instance->OnPlayerOccupiedCounter(-1);
}

// ---- seat and leaving ----

void BankReceptionSeat::ShowSeatedLockerScreen() {
  if (BankCustomer* customer = computer.bankCustomer.get()) computer.ShowLockerPanel(customer->customerName, customer->customerLastName);
}

// Returns a copy, so the text LeaveStepFor compares stays valid even if the visitor is replaced
// while the desk is being cleared.
std::string BankReceptionSeat::SeatedAction() const { return computer.bankCustomer ? computer.bankCustomer->selectedAction : std::string(); }

// Branches on the visitor's action text, not on counterType, so the strings must match exactly. An
// action with no branch of its own goes straight to ExitCounter.
void BankReceptionSeat::LeaveStepFor(const std::string& action) {
  BankReceptionUI* hud = BankReceptionUI::instance;
  auto hideUnconfirmedCard = [&] {
    // Once a card is confirmed, OnPressConfirmID has already hidden these two, so only an
    // unconfirmed one needs it here.
    if (computer.identity->IDPass || !hud) return;
    hud->confirmIDBTN(false);
    hud->EnableIdentityUIPanel(false);
  };
  auto putDepositAway = [&] {
    // A damaged scanner leaves the cash animation, confirm button and note stack alone. The
    // unconfirmed card below is hidden in either case.
    if (!computer.identity->MachineDamaged) {
      computer.StopCashAnimation();
      if (hud) hud->confirmBTN(false);
      if (DepositNotes* stack = computer.serving->NoteStack ? computer.serving->NoteStack->GetComponent<DepositNotes>() : nullptr) stack->OnLeaveCounter();
    }
    hideUnconfirmedCard();
  };
  if (action == "Withdraw Amount") {
    computer.ClearNote();
    if (hud) hud->CashPanel(false);
    hideUnconfirmedCard();
    ExitCounter();
    // -1 means no stack is in hand. With 2 in hand, for example, stack 2 of the money box is
    // activated, provided the tray has a box.
    const int slot = receptionCamScript ? receptionCamScript->noteInHandIndex : -1;
    if (slot >= 0 && computer.deskTray->MoneyBox) computer.deskTray->MoneyBox->activeNoteStack(slot);
    // This branch has already called ExitCounter, because the note stack is handled after it.
    // Falling through would start the exit a second time.
    return;
  }
  if (action == "Deposit Amount") {
    putDepositAway();
  } else if (action == "Billing Counter") {
    if (hud) hud->EnableBillPanel(false);
    putDepositAway();
  } else if (action == "Locker Counter") {
    // Takes back the mark OnInteract set when the player sat down at the locker counter.
    isCounterActive = false;
    serving_steps::Show(computer.screens->LockerInwardPanel, false);
    serving_steps::Show(computer.screens->LockerWithdrawPanel, false);
    if (hud) {
      if (!computer.identity->MachineDamaged) hud->confirmBTN(false);
      hud->confirmIDBTN(false);
      hud->EnableIdentityUIPanel(false);
    }
  } else if (action == "Loan Counter") {
    // Notes and cash panel go first, then the application object is reset and both decision
    // buttons are hidden, so none of it stays up after the player leaves.
    computer.ClearNote();
    if (hud) hud->CashPanel(false);
    if (computer.serving->loanApplication) computer.serving->loanApplication->OnResetLoanApplicationPoistion();
    if (hud) {
      hud->EnableLoanApprovedBtn(false);
      hud->EnableLoanRejectBtn(false);
    }
  }
  // Shared exit for every action except withdrawal, which returned above.
  ExitCounter();
}

// A counter without an outline component is left as it is.
void BankReceptionSeat::SetOutline(bool on) {
  if (auto* outline = computer.gameObject()->GetComponent<engine::Outline>()) outline->SetEnabled(on);
}

// ---- the hub's names ----

void BankReceptionComputer::OnHoverItems() { seat->OnHoverItems(); }
// The hub keeps these names and passes each call to the seat, which must be set before the first
// one.
void BankReceptionComputer::OnInteract() { seat->OnInteract(); }
void BankReceptionComputer::TurnOffOutline() { seat->TurnOffOutline(); }
void BankReceptionComputer::LeaveCounterBtnClicked() { seat->LeaveCounterBtnClicked(); }
void BankReceptionComputer::EnableReceptionCamera(bool state) { seat->EnableReceptionCamera(state); }
void BankReceptionComputer::PlayerEntersCounter() { seat->PlayerEntersCounter(); }

}  // namespace game
