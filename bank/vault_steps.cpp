// The tutorial checks and HUD lines the vault's objects share.
#include "bank/vault_steps.h"

#include "bank/bank_locker_manager.h"
#include "bank/bank_reception_computer.h"
#include "core/game_manager.h"
#include "engine/platform/platform_services.h"
#include "premises/pending_game_services.h"
#include "ui/bank_reception_ui.h"
#include "ui/game_tutorial_manager.h"
#include "ui/hud_messages.h"

namespace game {

bool TutorialStepDone(const std::string& area, const std::string& task, const std::string& subTask) {
  const GameTutorialManager* tutorial = GameTutorialManager::instance;
  return !tutorial || tutorial->IsAreaTutorialComplete(area, task, &subTask);
}

bool TutorialAreaDone(const std::string& area) {
  const GameTutorialManager* tutorial = GameTutorialManager::instance;
  return !tutorial || tutorial->IsAreaTutorialComplete(area);
}

void CompleteTutorialStep(const std::string& area, const std::string& task, const std::string& subTask) {
  if (GameTutorialManager* tutorial = GameTutorialManager::instance) tutorial->OnSubTaskComplete(task, subTask, &area);
}

void ShowGeneralHover(const std::string& text) {
  if (HudMessages* hud = HudMessages::instance) hud->DisplayHoverObjectName(text, true, HoverInstructionType::General);
}

void ClickWithPulse(int counterId) {
  const BankReceptionComputer* counter = BankReceptionComputer::WithCounterId(counterId);
  PendingGameServices::OnPlayInteractionSound(counter ? counter->btnSound : nullptr);
  engine::PlatformServices::Get().Vibrate(engine::HapticStrength::Light);
}

void ShowCounterConfirmButton(bool shown) {
  if (BankReceptionUI* hud = BankReceptionUI::instance) hud->confirmBTN(shown);
}

void SaveVaultStacks() {
  // One write: the safes' action carries the trays' list too.
  if (BankLockerManager* vault = BankLockerManager::instance) vault->SaveBankLockerData();
}

void VaultAnalyticsEvent(const std::string& name) {
  if (GameManager* manager = GameManager::instance) manager->CallFireBase(name);
}

}  // namespace game
