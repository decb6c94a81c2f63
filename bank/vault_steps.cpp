// The tutorial checks and HUD lines the vault's objects share.
#include "bank/vault_steps.h"

#include "bank/bank_locker_manager.h"
#include "core/game_events.h"
#include "core/game_manager.h"
#include "core/record_saving.h"
#include "engine/platform/platform_services.h"
#include "ui/bank_reception_ui.h"
#include "ui/hud_button_sound.h"
#include "ui/game_tutorial_manager.h"
#include "ui/hud_messages.h"

namespace game {

// Wraps the tutorial, HUD and vault singletons so that callers need no null checks of their own.
// With the instance absent, a tutorial question answers true, so nothing waits on a tutorial that
// is not there, and a command to the tutorial, HUD or vault does nothing.
bool TutorialStepDone(const std::string& area, const std::string& task, const std::string& subTask) {
  const GameTutorialManager* tutorial = GameTutorialManager::instance;
  return !tutorial || tutorial->IsAreaTutorialComplete(area, task, &subTask);
}

bool TutorialAreaDone(const std::string& area) {
  const GameTutorialManager* tutorial = GameTutorialManager::instance;
  return !tutorial || tutorial->IsAreaTutorialComplete(area);
}

void CompleteTutorialStep(const std::string& area, const std::string& task, const std::string& subTask) {
  // The area goes last and by pointer here, but first in the query above; all three are strings,
  // so a swapped pair would still compile.
  if (GameTutorialManager* tutorial = GameTutorialManager::instance) tutorial->OnSubTaskComplete(task, subTask, &area);
}

void ShowGeneralHover(const std::string& text) {
  if (HudMessages* hud = HudMessages::instance) hud->DisplayHoverObjectName(text, true, HoverInstructionType::General);
}

void ClickWithPulse() {
  PlayHudButtonSound();
  engine::PlatformServices::Get().Vibrate(engine::HapticStrength::Light);
}

void ShowCounterConfirmButton(bool shown) {
  if (BankReceptionUI* hud = BankReceptionUI::instance) hud->confirmBTN(shown);
}

// Hands the save to SaveChangeNow as a callback; without a vault no save is requested.
void SaveVaultStacks() {
  // One write: the safes' action carries the trays' list too.
  if (BankLockerManager* vault = BankLockerManager::instance) SaveChangeNow([vault] { return vault->SaveBankLockerData(); });
}

void VaultAnalyticsEvent(const std::string& name) {
  LogEvent(name);
}

}  // namespace game
