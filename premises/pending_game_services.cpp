// PendingGameServices: forwards to what exists today; the rest waits for its owner.
#include "premises/pending_game_services.h"

#include "core/game_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "premises/paint_brush_tool.h"
#include "premises/player_interaction.h"
#include "premises/tools_manager.h"
#include "ui/ui_controller.h"

namespace game {

namespace {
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

bool PendingGameServices::OnClickToolsButton(const std::string& toolName) {
  GameController* game = GameController::instance;
  if (!game || !UIController::instance) return false;
  UIController::instance->OnClickToolsButton(toolName);
  return game->currentPickedTool && game->currentPickedTool->name == toolName;
}

namespace {
PaintBrushTool* Brush() {
  GameController* game = GameController::instance;
  engine::Transform* brush =
      game && game->toolParent ? game->toolParent->transform().Find(ToolsManager::kPaintBrush) : nullptr;
  return brush && ToolsManager::instance ? brush->gameObject()->GetComponent<PaintBrushTool>() : nullptr;
}
}  // namespace

bool PendingGameServices::CanLoadPaint() { return Brush() != nullptr; }

void PendingGameServices::SetPaintProperties(const engine::Material& material, int uses, int mainId, int subCatId,
                                             int itemId) {
  PaintBrushTool* brush = Brush();
  if (!brush) return;
  brush->SetPaintProperties(material, uses, mainId, subCatId, itemId);
  if (UIController::instance) UIController::instance->SetPaintCountContainer(brush->paintCount);
}

void PendingGameServices::OnInteractBtnPressed() {
  if (UIController::instance) return UIController::instance->OnInteractBtnPressed();
  if (PlayerInteraction::instance) PlayerInteraction::instance->OnInteract();
  if (ToolsManager::instance) ToolsManager::instance->OnPressActionButton();
}

void PendingGameServices::OnPlayInteractionSound(const std::shared_ptr<engine::AudioClip>&) {}

void PendingGameServices::UpdateAroundStoreTrigger(bool) {}

}  // namespace game
