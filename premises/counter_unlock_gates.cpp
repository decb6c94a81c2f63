// The counter unlock points' gates and tutorial steps.
#include "premises/counter_unlock_gates.h"

#include <string>

#include "bank/bank_manager.h"
#include "core/game_controller.h"
#include "core/game_events.h"
#include "ui/game_tutorial_manager.h"
#include "ui/hud_messages.h"

namespace game {

namespace {
// Decides whether a bank counter may be unlocked and tells the tutorial once it has been. Hover
// and Pass both refuse busy hands through HandsBusy; Pass then checks the account count and the
// tutorial areas, stopping at the first refusal. ReportTutorialStep looks up the strings for a
// counter in kSteps.
struct TutorialStep {
  const char* task;
  const char* step;
  const char* area;
};
// Indexed by counter number; the empty row 0 lets counters 1 to 3 sit at their own index.
constexpr TutorialStep kSteps[] = {
    {nullptr, nullptr, nullptr},
    {"DCounter_Unlock", "Deposit_Counter_Unlock", "Unlock_DepositCounter"},
    {"WCounter_Unlock", "WithDraw_Counter_Unlock", "Unlock_WithdrawCounter"},
    {"LCounter_Unlock", "Locker_Counter_Unlock", "Unlock_LockerCounter"},
};

bool AreaDone(const char* area) {
  // With no tutorial manager every area counts as done, so the tutorial cannot block an unlock.
  return !GameTutorialManager::instance || GameTutorialManager::instance->IsAreaTutorialComplete(area);
}

void Say(const char* text) {
  ShowInstruction(text);
}
}  // namespace

bool CounterUnlockGates::HandsBusy() {
  const GameController* game = GameController::instance;
  return game && (game->currentPicketItem || game->currentPickedTool);
}

void CounterUnlockGates::Hover(const char* text, bool generalIcon) {
  HudMessages* ui = HudMessages::instance;
  if (!ui) return;
  // Returns before the interact button is switched on, so busy hands get the refusal text alone.
  if (HandsBusy()) return ui->DisplayHoverObjectName(kHandsBusy, true, HoverInstructionType::Unknown);
  ui->DisplayHoverObjectName(text, true, generalIcon ? HoverInstructionType::General : HoverInstructionType::Unknown);
  ui->OnChangeInteraction(0, true);
}

bool CounterUnlockGates::Pass(int counterIndex) {
  if (HandsBusy()) {
    if (HudMessages::instance) HudMessages::instance->DisplayHoverObjectName(kHandsBusy, true, HoverInstructionType::Unknown);
    return false;
  }
  const BankManager* bank = BankManager::instance;
  // A missing bank or save data counts as zero accounts, which leads to a refusal.
  const int opened = bank && bank->bankSaveableData ? bank->bankSaveableData->OpenAccCustomerServed : 0;
  if (opened < BankManager::kAccountsToUnlockCounters) {
    Say("Open Atleast Ten New Bank Accounts First!");
    return false;
  }
  // Counter 1 needs only the first area; counter 2 also needs the deposit one, and counter 3 the
  // withdraw one.
  if (!AreaDone("Serve_AtmCustomer") || (counterIndex == 2 && !AreaDone("Serve_DepositCustomer")) ||
      (counterIndex == 3 && !AreaDone("Serve_WithDrawCustomer"))) {
    Say("Follow Tutorial Instrucions!");
    return false;
  }
  return true;
}

void CounterUnlockGates::ReportTutorialStep(int counterIndex) {
  if (counterIndex < 1 || counterIndex > 3 || !GameTutorialManager::instance) return;
  const TutorialStep& s = kSteps[counterIndex];
  const std::string area = s.area;
  GameTutorialManager::instance->OnSubTaskComplete(s.task, s.step, &area);
}

}  // namespace game
