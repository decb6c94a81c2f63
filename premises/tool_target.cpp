// The hands, HUD lines, haptics and tutorial steps shared by the things hand tools act on.
#include "premises/tool_target.h"

#include "core/game_controller.h"
#include "core/game_events.h"
#include "engine/graphics/outline.h"
#include "engine/platform/platform_services.h"
#include "ui/game_tutorial_manager.h"
#include "ui/hud_messages.h"

namespace game {

// Gives hand-tool targets one place to ask what is held and to reach the HUD, haptics and
// tutorial. Apart from the haptics, the helpers go through singletons that may be absent; queries
// then answer null or false, and actions do nothing. Tools and items are tracked separately by
// GameController, so empty tool hands may still hold an item.
engine::GameObject* ToolTarget::HeldTool() {
  return GameController::instance ? GameController::instance->currentPickedTool.get() : nullptr;
}

bool ToolTarget::HoldsItem() { return GameController::instance && GameController::instance->currentPicketItem; }

// The tool is known by its object's name, so renaming that object breaks the match. Empty hands
// match nothing.
bool ToolTarget::Holds(const char* toolName) {
  engine::GameObject* tool = HeldTool();
  return tool && tool->name == toolName;
}

// Accepts a null object and objects without an outline.
void ToolTarget::SetOutline(engine::GameObject* object, bool on) {
  if (auto* outline = object ? object->GetComponent<engine::Outline>() : nullptr) outline->SetEnabled(on);
}

// interactButton only ever turns the button on; passing false leaves its state alone.
void ToolTarget::Hover(const std::string& text, HoverInstructionType type, bool interactButton) {
  HudMessages* hud = HudMessages::instance;
  if (!hud) return;
  hud->DisplayHoverObjectName(text, true, type);
  if (interactButton) hud->OnChangeInteraction(0, true);
}

void ToolTarget::Say(const std::string& message) {
  ShowInstruction(message);
}

void ToolTarget::LightHaptic() { engine::PlatformServices::Get().Vibrate(engine::HapticStrength::Light); }

void ToolTarget::CompleteSubTask(const std::string& task, const std::string& subTask, const std::string* area) {
  if (GameTutorialManager::instance) GameTutorialManager::instance->OnSubTaskComplete(task, subTask, area);
}

// False also when there is no tutorial, so it does not prove the task was completed.
bool ToolTarget::TaskOpen(const std::string& area, const std::string& task) {
  GameTutorialManager* tutorial = GameTutorialManager::instance;
  return tutorial && !tutorial->IsAreaTutorialComplete(area, task, nullptr);
}

// Checks this very subtask first, so repeated calls do not report it again once it is complete.
void ToolTarget::CompleteSubTaskOnce(const std::string& area, const std::string& task, const std::string& subTask) {
  GameTutorialManager* tutorial = GameTutorialManager::instance;
  if (tutorial && !tutorial->IsAreaTutorialComplete(area, task, &subTask)) tutorial->OnSubTaskComplete(task, subTask, &area);
}

}  // namespace game
