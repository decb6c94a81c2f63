// PendingGameServices: forwards to what exists today and logs the rest, so the flows can be followed.
#include "premises/pending_game_services.h"

#include "engine/core/log.h"
#include "premises/player_interaction.h"

namespace game {

void PendingGameServices::EnableDynamicPlacingBtns(bool) {}

void PendingGameServices::HideBoxClickPanel() {}

void PendingGameServices::OnInteractBtnPressed() {
  if (PlayerInteraction::instance) PlayerInteraction::instance->OnInteract();
}

void PendingGameServices::OnPlayInteractionSound(const std::shared_ptr<engine::AudioClip>&) {}

void PendingGameServices::OnSubTaskComplete(const std::string& task, const std::string& step) {
  engine::log::Info("Tutorial step {} of {}", step, task);
}

void PendingGameServices::UpdateAroundStoreTrigger(bool) {}

}  // namespace game
