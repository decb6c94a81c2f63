// PendingGameServices: forwards to what exists today; the rest waits for its owner.
#include "premises/pending_game_services.h"

#include "premises/player_interaction.h"

namespace game {

void PendingGameServices::EnableDynamicPlacingBtns(bool) {}

void PendingGameServices::HideBoxClickPanel() {}

void PendingGameServices::OnInteractBtnPressed() {
  if (PlayerInteraction::instance) PlayerInteraction::instance->OnInteract();
}

void PendingGameServices::OnPlayInteractionSound(const std::shared_ptr<engine::AudioClip>&) {}

void PendingGameServices::UpdateAroundStoreTrigger(bool) {}

void PendingGameServices::UpdateAroundBankTrigger(bool) {}

}  // namespace game
