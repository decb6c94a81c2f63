// PendingGameServices: forwards to what exists today; the rest waits for its owner.
#include "premises/pending_game_services.h"

#include "core/game_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "premises/player_interaction.h"

namespace game {

namespace {
// Static calls that reach the HUD panel, the tool anchor and the player's interaction through
// whatever is present at the time. The show, hide and query calls share the one panel reference
// below, so until SetBoxClickPanel has run, showing and hiding do nothing and the query answers
// false.
engine::Ref<engine::GameObject> boxClickPanel;
}

void PendingGameServices::EnableDynamicPlacingBtns(bool) {}

void PendingGameServices::SetBoxClickPanel(engine::GameObject* panel) { boxClickPanel = panel; }

void PendingGameServices::HideBoxClickPanel() {
  if (boxClickPanel) boxClickPanel->SetActive(false);
}

void PendingGameServices::ShowBoxClickPanel() {
  if (boxClickPanel) boxClickPanel->SetActive(true);
}

bool PendingGameServices::IsBoxClickPanelShown() { return boxClickPanel && boxClickPanel->activeSelf(); }

// Refuses while an item is held, so a tool and a carried item are not taken together here.
// Searches the direct children of the tool anchor and takes the first exact name match; a tool
// nested deeper is not found and gives false.
bool PendingGameServices::OnClickToolsButton(const std::string& toolName) {
  GameController* game = GameController::instance;
  if (!game || !game->toolParent || game->currentPicketItem) return false;
  for (engine::Transform* child : game->toolParent->transform().children()) {
    if (child->gameObject()->name != toolName) continue;
    game->UpdateCurrentPickedTool(child->gameObject());
    child->gameObject()->SetActive(true);
    return true;
  }
  return false;
}

bool PendingGameServices::CanLoadPaint() { return false; }

void PendingGameServices::SetPaintProperties(const engine::Material&, int, int, int, int) {}

void PendingGameServices::OnInteractBtnPressed() {
  if (PlayerInteraction::instance) PlayerInteraction::instance->OnInteract();
}

void PendingGameServices::OnPlayInteractionSound(const std::shared_ptr<engine::AudioClip>&) {}

void PendingGameServices::UpdateAroundStoreTrigger(bool) {}

}  // namespace game
