// PendingGameServices: forwards to what exists today; the rest waits for its owner.
#include "premises/pending_game_services.h"

#include "core/sound_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "store/super_store_manager.h"

namespace game {

namespace {
engine::Ref<engine::GameObject> boxClickPanel;
}

void PendingGameServices::SetBoxClickPanel(engine::GameObject* panel) { boxClickPanel = panel; }

void PendingGameServices::HideBoxClickPanel() {
  if (boxClickPanel) boxClickPanel->SetActive(false);
}

void PendingGameServices::ShowBoxClickPanel() {
  if (boxClickPanel) boxClickPanel->SetActive(true);
}

bool PendingGameServices::IsBoxClickPanelShown() { return boxClickPanel && boxClickPanel->activeSelf(); }

void PendingGameServices::OnPlayInteractionSound(const std::shared_ptr<engine::AudioClip>& clip) {
  SoundController::Play(clip);
}

void PendingGameServices::UpdateAroundStoreTrigger(bool inside) {
  if (SuperStoreManager::instance) SuperStoreManager::instance->UpdateAroundStoreTrigger(inside);
}

}  // namespace game
