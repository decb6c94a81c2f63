// The HUD's interact, placement and tool buttons and the paint counter.
#include "ui/hud_tools.h"

#include "bank/bank_manager.h"
#include "core/game_controller.h"
#include "core/game_events.h"
#include "core/game_manager.h"
#include "engine/core/fields.h"
#include "premises/item_pickand_place.h"
#include "premises/paint_brush_tool.h"
#include "premises/player_interaction.h"
#include "premises/tools_manager.h"
#include "ui/game_tutorial_manager.h"
#include "ui/tutorial_calls.h"
#include "ui/ui_controller.h"

namespace game {

using namespace tutorial_calls;

namespace {
// Handles the HUD's buttons for interacting, placing a held item and choosing tools, by passing
// each press to the object in charge. GameController holds the shared state: the held item and the
// picked tool are read from it on each press, and a missing one makes the press do nothing or
// less. Choosing a tool is refused while an item is held. Several handlers also report to the
// tutorial, whose finished areas decide whether the tool panel may open or close.
ItemPickandPlace* HeldItem() {
  GameController* game = GameController::instance;
  engine::GameObject* held = game ? game->currentPicketItem.get() : nullptr;
  return held ? held->GetComponent<ItemPickandPlace>() : nullptr;
}
}  // namespace

void HudTools::ReadFields(engine::FieldReader& f) {
  f("toolOpenPanel", toolOpenPanel)("dynamicPlaceBtnsContainer", dynamicPlaceBtnsContainer);
  f("paintCountContainer", paintCountContainer);
}

// One button serves both systems: the interaction is run first, then the tool action, and either
// is skipped when its manager is absent.
void HudTools::OnInteractBtnPressed() {
  if (PlayerInteraction::instance) PlayerInteraction::instance->OnInteract();
  if (ToolsManager::instance) ToolsManager::instance->OnPressActionButton();
}

void HudTools::RotatePlacingItem(float _val) {
  // The cast drops the fraction towards zero, so 14.9 turns into 14.
  if (ItemPickandPlace* item = HeldItem()) item->UpdateItemRotation(static_cast<int>(_val));
}

void HudTools::PlaceDynamicItem() {
  if (ItemPickandPlace* item = HeldItem()) item->OnPlaceItemDynamically();
}

void HudTools::OnPressToolButton() {
  // Until the Open_Bank area is complete the panel stays as it is and the player is sent back to
  // the tutorial.
  if (!AreaComplete("Open_Bank")) {
    hub.DisplayInstructions("Follow Tutorial Instrucions!");
    return;
  }
  toolOpenPanel.SetShown(!toolOpenPanel.shown);
  LogEvent("OnToolPanelPrs");
}

// The tutorial's own way to toggle the panel: it skips the Open_Bank check, which would still
// refuse at that stage, and reports the press as a tutorial action.
void HudTools::OnPressToolButtonTutorial() {
  toolOpenPanel.SetShown(!toolOpenPanel.shown);
  TutorialAction("Tool_Btn");
  LogEvent("OnToolPanelPrsTut");
}

void HudTools::OnDisableToolPanel() {
  // The panel is left open until the Bank_Item area is complete.
  if (AreaComplete("Bank_Item")) toolOpenPanel.SetShown(false);
}

void HudTools::OnClickToolsButton(const std::string& toolName) {
  toolOpenPanel.SetShown(false);
  GameController* game = GameController::instance;
  if (!game) return;
  engine::Transform* parent = game->toolParent ? &game->toolParent->transform() : nullptr;
  engine::GameObject* tool = nullptr;
  // Only direct children of the tool parent are searched, by exact name, and the first match is
  // taken. With no parent or no match the tool stays null and nothing is selected below.
  if (parent)
    for (engine::Transform* child : parent->children())
      if (child->gameObject()->name == toolName) {
        tool = child->gameObject();
        break;
      }
  // A held item blocks the choice. The player is told what is held and every tool under the parent
  // is hidden.
  if (engine::GameObject* held = game->currentPicketItem.get()) {
    hub.DisplayInstructions(held->name + " alreay picked");
    if (parent)
      for (engine::Transform* child : parent->children()) child->gameObject()->SetActive(false);
    return;
  }
  if (!tool || !ToolsManager::instance) return;
  ToolsManager::instance->SelectTool(tool);
  if (toolName == "Dust Bin") {
    // The trash step starts only while the Bank area is unfinished and this step has not been
    // completed. Its callback looks up BankManager when it runs, not when it is set.
    if (!AreaComplete("Bank") && Tutorial() && !Tutorial()->IsAreaTutorialComplete("Bank", "B1_TrashPick", nullptr))
      SubTask("B1_TrashPick", "B1_Trash_S1", "Bank", [] {
        if (BankManager::instance) BankManager::instance->EnableTrashOutline();
      });
  } else if (toolName == "Brush") {
    TutorialAction("Brush_Tool");
  } else if (toolName == "Paint Brush") {
    TutorialAction("Paint_Brush");
  }
}

void HudTools::OnPressDeactivateAllToolsButton() {
  if (ToolsManager::instance) ToolsManager::instance->DeactivateAllTools();
  TutorialAction("Empty_Tool");
  toolOpenPanel.SetShown(false);
}

void HudTools::SetPaintCountContainer(int _countOfPaint) { paintCountContainer.SetText(std::to_string(_countOfPaint)); }

// The count is zeroed only if the picked tool is a paint brush, but the counter shows 0 either
// way.
void HudTools::OnPressResetPaint() {
  GameController* game = GameController::instance;
  engine::GameObject* tool = game ? game->currentPickedTool.get() : nullptr;
  if (auto* brush = tool ? tool->GetComponent<PaintBrushTool>() : nullptr) brush->paintCount = 0;
  SetPaintCountContainer(0);
}

}  // namespace game
