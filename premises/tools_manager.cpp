// Taking and putting away hand tools, and the interact button's tool action.
#include "premises/tools_manager.h"

#include "core/game_controller.h"
#include "engine/core/component_registry.h"
#include "engine/core/log.h"
#include "engine/core/singleton.h"
#include "premises/i_tool_action.h"
#include "premises/paint_brush_tool.h"
#include "premises/player_interaction.h"
#include "ui/hud_messages.h"
#include "ui/hud_tools.h"

namespace game {

// Keeps one child of the tool parent active as the held tool and records it in GameController's
// currentPickedTool. SelectTool sets that record, the reach and the paint counter, and
// DeactivateAllTools clears all three. The button handlers look the held tool up afresh at each
// press and pass the call to its IToolAction component, so this class stores no tool pointer of
// its own.
ToolsManager* ToolsManager::instance = nullptr;
REGISTER_COMPONENT(ToolsManager);

namespace {
engine::Transform* ToolParent() {
  GameController* game = GameController::instance;
  return game && game->toolParent ? &game->toolParent->transform() : nullptr;
}

// Asks each component by dynamic_cast whether it implements IToolAction; the first that does wins,
// and a tool with none gives null.
IToolAction* ActionOf(engine::GameObject* tool) {
  for (auto& c : tool->components())
    if (auto* action = dynamic_cast<IToolAction*>(c.get())) return action;
  return nullptr;
}

engine::GameObject* HeldTool() {
  return GameController::instance ? GameController::instance->currentPickedTool.get() : nullptr;
}
}  // namespace

void ToolsManager::ReadFields(engine::FieldReader& f) { f("toolsDistance", toolsDistance)("isAutoUse", isAutoUse); }

void ToolsManager::Awake() { engine::KeepFirstInstance(instance, this); }
void ToolsManager::OnDestroy() { engine::ReleaseInstance(instance, this); }

void ToolsManager::SetToolDistance(float distance) {
  if (PlayerInteraction::instance) PlayerInteraction::instance->SetToolDistance(distance);
}

// An object that is null or lacks the tool tag is refused before anything changes, so the previous
// tool stays in hand.
void ToolsManager::SelectTool(engine::GameObject* tool) {
  if (!tool || !tool->CompareTag(kToolTag)) {
    engine::log::Warning("Invalid tool selected.");
    return;
  }
  if (GameController::instance) GameController::instance->currentPickedTool = tool;
  tool->SetActive(true);
  // Starts at 0 so that a tool without a row in toolsDistance does not inherit the last tool's
  // reach. The first row with its name counts: rows of 2 and 3 for one name give 2.
  float reach = 0;
  for (const ToolsInteractionDistance& row : toolsDistance)
    if (row.toolName == tool->name) {
      reach = row.distanceVal;
      break;
    }
  SetToolDistance(reach);
  if (engine::Transform* parent = ToolParent())
    for (engine::Transform* child : parent->children())
      if (child->gameObject() != tool) child->gameObject()->SetActive(false);
  HudTools* ui = HudTools::instance;
  // Hidden first for whatever tool is taken, so that changing from the paint brush to another tool
  // clears the counter.
  if (ui) ui->paintCountContainer.SetShown(false);
  if (tool->name == kPaintBrush && ui) {
    ui->paintCountContainer.SetShown(true);
    if (HudMessages::instance) HudMessages::instance->OnChangeInteraction(0, true);
  }
}

void ToolsManager::DeactivateAllTools() {
  if (engine::Transform* parent = ToolParent())
    for (engine::Transform* child : parent->children()) child->gameObject()->SetActive(false);
  SetToolDistance(0);
  if (HudTools::instance) HudTools::instance->paintCountContainer.SetShown(false);
  if (GameController::instance) GameController::instance->currentPickedTool = nullptr;
}

void ToolsManager::OnPressActionButton() {
  engine::GameObject* tool = HeldTool();
  if (!tool || !tool->CompareTag(kToolTag)) {
    engine::log::Warning("No valid tool selected for action.");
    return;
  }
  IToolAction* action = ActionOf(tool);
  if (!action) {
    engine::log::Warning("No action defined for tool: {}", tool->name);
    return;
  }
  action->PerformAction();
}

void ToolsManager::OnAutoActionPressed() {
  engine::GameObject* tool = HeldTool();
  if (!tool || !tool->CompareTag(kToolTag)) return;
  if (IToolAction* action = ActionOf(tool)) action->AutoPerformAction();
}

// The colour shows the state: green while auto-use is on, white while off. Without a held
// PaintBrushTool the flag stays as it was.
void ToolsManager::SetAutoUseButton(bool on) {
  engine::GameObject* tool = HeldTool();
  auto* brush = tool && tool->CompareTag(kToolTag) ? tool->GetComponent<PaintBrushTool>() : nullptr;
  if (!brush) return;
  isAutoUse = on;
  brush->SetPaintBrushAnim();
  if (HudMessages::instance)
    HudMessages::instance->SetPickBtnColor(isAutoUse ? engine::Color{0, 1, 0, 1} : engine::Color{1, 1, 1, 1});
}

bool ToolsManager::IsPaintBrushActive() const {
  engine::GameObject* tool = HeldTool();
  return tool && tool->name == kPaintBrush;
}

}  // namespace game
