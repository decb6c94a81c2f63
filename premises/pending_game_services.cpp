// PendingGameServices: forwards to what exists today and logs the rest, so the flows can be followed.
#include "premises/pending_game_services.h"

#include "core/player_data_manager.h"
#include "engine/core/log.h"
#include "premises/player_interaction.h"

namespace game {

void PendingGameServices::DisplayInstructions(const std::string& instruction) {
  engine::log::Info("Instruction: {}", instruction);
}

void PendingGameServices::DisplayHoverObjectName(const std::string&, bool, HoverInstructionType) {}

void PendingGameServices::OnChangeInteraction(int, bool) {}

void PendingGameServices::EnableDynamicPlacingBtns(bool) {}

void PendingGameServices::HideBoxClickPanel() {}

void PendingGameServices::OnInteractBtnPressed() {
  if (PlayerInteraction::instance) PlayerInteraction::instance->OnInteract();
}

void PendingGameServices::RewardXP(int amount) {
  PlayerDataManager* manager = PlayerDataManager::instance;
  if (manager && manager->playerData) manager->playerData->playerXP += amount;
}

void PendingGameServices::OnPlayInteractionSound(const std::shared_ptr<engine::AudioClip>&) {}

void PendingGameServices::OnSubTaskComplete(const std::string& task, const std::string& step) {
  engine::log::Info("Tutorial step {} of {}", step, task);
}

void PendingGameServices::UpdateAroundStoreTrigger(bool) {}

void PendingGameServices::UpdateAroundBankTrigger(bool) {}

std::optional<int> PendingGameServices::ItemPrice(int mainCat, int subCatId, int itemId) {
  if (!itemPriceLookup) return std::nullopt;
  return itemPriceLookup(mainCat, subCatId, itemId);
}

}  // namespace game
