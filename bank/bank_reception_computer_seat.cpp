// Taking and leaving a counter's seat: the hover label, the tap and its gates, the glides in and
// out, and what the player finds on the way.
#include <string>

#include "bank/bank_manager.h"
#include "bank/bank_reception_camera.h"
#include "bank/bank_reception_computer.h"
#include "bank/bank_reception_staffing.h"
#include "bank/bank_reception_tray.h"
#include "core/game_controller.h"
#include "core/game_events.h"
#include "engine/core/camera.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "premises/controlsmanager.h"
#include "ui/bank_reception_ui.h"
#include "ui/game_tutorial_manager.h"
#include "ui/hud_counters.h"
#include "ui/hud_messages.h"

namespace game {

namespace {

// Moves the player into and out of a counter's seat. OnInteract passes a tap through the tutorial,
// account, tool and tray gates; PlayerEntersCounter then turns off the walking controls and starts
// the camera glide, and OnCompleteEnterToCounter opens the screens when it ends. ExitCounter and
// OnCompleteLeaveToCounter run the way back in the same two halves. enterCounter is true from the
// start of the entry until the exit glide has ended, so both glides count as seated.
void HoverLabel(const std::string& text) {
  if (HudMessages* hud = HudMessages::instance) hud->DisplayHoverObjectName(text, true, HoverInstructionType::General);
}

// With no tutorial manager each step counts as done, so the gates built on this stay open.
bool TutorialStepDone(const char* area, const char* task, const char* subTask) {
  GameTutorialManager* tutorial = GameTutorialManager::instance;
  if (!tutorial) return true;
  const std::string sub = subTask;
  return tutorial->IsAreaTutorialComplete(area, task, &sub);
}

// The area goes out as a pointer to a local string, which is valid only during the call.
void ReportTutorial(const char* task, const char* subTask, const char* area) {
  if (GameTutorialManager* tutorial = GameTutorialManager::instance) {
    const std::string a = area;
    tutorial->OnSubTaskComplete(task, subTask, &a);
  }
}

// Chosen by counterId, not by counterType, so the texts fit only while the counters keep this
// order. An id outside 0 to 3 gets the plain label.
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

void BankReceptionComputer::OnHoverItems() {
  GameController* game = GameController::instance;
  // With the tray point taken, a held item does not matter here: the counter's own label shows.
  if (game && game->currentPicketItem && !boxPointOccupied) {
    // A held tray brings up the offer to place it. With anything else in hand the method returns
    // with no label and no outline.
    if (BankReceptionTray::IsTray(game->currentPicketItem.get())) HoverLabel(kPlaceMoneyBox);
    return;
  }
  // OnInteract repeats this test, since a label alone does not stop a tap.
  if (counterType != BankCounterType::AccountOpening && OnlyServedAccCounter) {
    HoverLabel(kOpenTenAccounts);
    return;
  }
  HoverLabel(HoverTextFor(counterId));
  if (HudMessages* hud = HudMessages::instance) hud->OnChangeInteraction(0, true);
  SetOutline(true);
}

void BankReceptionComputer::TurnOffOutline() { SetOutline(false); }

// True means the tap is refused. The general customer step must be done for any counter; deposit,
// withdraw and locker counters then need one step of their own, while the other kinds need no
// more. For example, at a withdraw counter with Customer_Reach done but PickMoney_FromSafe not,
// the second lookup gives false and its negation holds the gate.
bool BankReceptionComputer::TutorialGateHolds() const {
  if (!TutorialStepDone("Serve_BankCustomer", "Bank_Customer", "Customer_Reach")) return true;
  switch (counterType) {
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

void BankReceptionComputer::OnInteract() {
  if (TutorialGateHolds()) {
    ShowInstruction(kFollowTutorial);
    return;
  }
  // Runs ahead of the test on OnlyServedAccCounter, so any change it makes to that flag already
  // counts for this tap.
  HandleAccOpenMaxServing();
  if (counterType != BankCounterType::AccountOpening && OnlyServedAccCounter) {
    HoverLabel(kOpenTenAccounts);
    return;
  }
  GameController* game = GameController::instance;
  if (game && game->currentPickedTool) return;
  // These two kinds skip the tray gate. The others must pass it, and a refusal ends the tap before
  // the player is seated.
  if (counterType == BankCounterType::AccountOpening || counterType == BankCounterType::LockerCounter) {
    isCounterActive = true;
  } else if (!deskTray->TrayGateLetsPlayerSit()) {
    return;
  }
  PlayerEntersCounter();
  if (HudMessages* hud = HudMessages::instance) hud->DisplayHoverObjectName("Bank Counter", false, HoverInstructionType::Unknown);
  SetOutline(false);
}

// ---- the seat ----

void BankReceptionComputer::PlayerEntersCounter() {
  getId = false;
  enterCounter = true;
  if (BankReceptionUI* hud = BankReceptionUI::instance) {
    hud->confirmIDBTN(false);
    hud->EnableIdentityUIPanel(false);
  }
  // Covers a locker visitor who was seated before the player arrived. Once a briefcase has been
  // spawned, this screen is not shown again on entry.
  if (counterType == BankCounterType::LockerCounter && bankCustomer && !spawnedBriefCase) ShowSeatedLockerScreen();
  if (BankReceptionUI* hud = BankReceptionUI::instance) hud->ActiveCounterId = counterId;
  // Must come before the counter's camera is switched on: it reads the main camera while that is
  // still the player's view, and puts the counter's camera at the same pose, so the glide starts
  // from what the player sees.
  CachePlayerPosition();
  EnableReceptionCamera(true);
  if (Controlsmanager* controls = Controlsmanager::instance) controls->ActivateControls(false, 0);
  if (HudCounters* hud = HudCounters::instance) hud->EnableFPSPanel(false);
  // The screens, the tutorial reports and the call to the bank manager wait in the callback, so
  // the entry completes only with receptionCamScript set. The callback captures this, so the
  // computer must outlive the glide.
  if (BankReceptionCamera* camera = receptionCamScript.get())
    camera->SetCameraState(BankReceptionCounterCameraState::Enter, [this] { OnCompleteEnterToCounter(); });
  // ExitCounter makes the matching call, SendClerkBackToWork, as the way out begins.
  staffing->SendClerkToRest();
}

// The player's first-person view is the main camera, which follows the rig's eyes.
void BankReceptionComputer::CachePlayerPosition() {
  // With no main camera the stored pose keeps its earlier value, and the counter's camera is still
  // moved there.
  if (engine::Camera* view = engine::Camera::main()) {
    playerStartPosition = view->transform()->position();
    playerStartRotation = view->transform()->rotation();
  }
  if (BankReceptionCamera* camera = receptionCamScript.get())
    camera->transform()->SetPositionAndRotation(playerStartPosition, playerStartRotation);
}

void BankReceptionComputer::EnableReceptionCamera(bool state) {
  // The object carrying the camera script takes priority; ReceptionCounterCam is switched only
  // when there is no script.
  if (BankReceptionCamera* camera = receptionCamScript.get()) camera->gameObject()->SetActive(state);
  else if (ReceptionCounterCam) ReceptionCounterCam->gameObject()->SetActive(state);
}

void BankReceptionComputer::OnCompleteEnterToCounter() {
  BankReceptionUI* hud = BankReceptionUI::instance;
  if (counterType == BankCounterType::LockerCounter && hud) hud->CashPanel(false);
  if (counterType == BankCounterType::LoanCounter) RestoreLoanScreens();
  if (hud) hud->EnableReceptionUIPanel(true);
  if (HudCounters* ui = HudCounters::instance) {
    ui->EnableCashContainers(true);
    ui->UpdateGameProgressText(false, "");
  }
  // Sent at every kind of counter; the switch then adds a report of its own for three of them.
  ReportTutorial("Bank_Customer", "Bank_Reception_Mode", "Serve_BankCustomer");
  switch (counterType) {
    case BankCounterType::Deposit: ReportTutorial("Deposit_Customer", "DepositCounter_Mode", "Serve_DepositCustomer"); break;
    case BankCounterType::Withdraw: ReportTutorial("WithDraw_Customer", "WithDrawCounter_Mode", "Serve_WithDrawCustomer"); break;
    case BankCounterType::LockerCounter: ReportTutorial("Locker_Customer", "LockerCounter_Mode", "Serve_LockerCustomer"); break;
    default: break;
  }
  if (BankManager::instance) BankManager::instance->OnPlayerOccupiedCounter(counterId);
}

void BankReceptionComputer::LeaveCounterBtnClicked() {
  // An empty counter is left at once. With a visitor seated, the step taken depends on
  // SeatedAction(), and the exit glide is not started directly from here.
  if (!bankCustomer) {
    ExitCounter();
    return;
  }
  if (IDPanel) IDPanel->SetActive(false);
  LeaveStepFor(SeatedAction());
}

void BankReceptionComputer::ExitCounter() {
  staffing->SendClerkBackToWork();
  if (BankReceptionUI* hud = BankReceptionUI::instance) {
    hud->CashPanel(false);
    hud->DisableReceptionUIPanel();
  }
  if (HudCounters* ui = HudCounters::instance) ui->EnableCashContainers(false);
  // The walking controls and the FPS panel return only in the callback, so the player does not
  // walk while the view is still moving.
  if (BankReceptionCamera* camera = receptionCamScript.get())
    camera->SetCameraState(BankReceptionCounterCameraState::Exit, [this] { OnCompleteLeaveToCounter(); });
}

void BankReceptionComputer::OnCompleteLeaveToCounter() {
  if (defaultPanel) defaultPanel->SetActive(true);
  // The next Update passes this value to the screens, which hide the work screens while the player
  // is away.
  enterCounter = false;
  if (Controlsmanager* controls = Controlsmanager::instance) controls->ActivateControls(true, kWalkSpeedAfterLeaving);
  EnableReceptionCamera(false);
  if (HudCounters* ui = HudCounters::instance) ui->EnableFPSPanel(true);
  // Written directly, so no glide starts. SetCameraState ignores a request for the state it
  // already holds, and from Default both Enter and Exit are accepted.
  if (BankReceptionCamera* camera = receptionCamScript.get())
    camera->bankReceptionCounterCameraState = BankReceptionCounterCameraState::Default;
  if (BankManager::instance) BankManager::instance->CheckBankProgress(true);
  if (counterType == BankCounterType::Deposit) ReportTutorial("Deposit_Customer", "Leave_Deposit_Counter", "Serve_DepositCustomer");
  if (counterType == BankCounterType::LockerCounter) ReportTutorial("Locker_Customer", "Leave_Locker_Counter", "Serve_LockerCustomer");
  if (counterType == BankCounterType::LoanCounter && loanReportPanel) loanReportPanel->SetActive(false);
  if (BankReceptionUI* hud = BankReceptionUI::instance) hud->EnableBillPanel(false);
  // Here -1 means no counter is occupied; it undoes the report made with counterId when the entry
  // glide ended.
  if (BankManager::instance) BankManager::instance->OnPlayerOccupiedCounter(-1);
}

}  // namespace game
