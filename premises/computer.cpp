// The office computer's hover label, interact button, outline and tap.
#include "premises/computer.h"

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/graphics/outline.h"
#include "ui/ui_controller.h"

namespace game {
REGISTER_COMPONENT(Computer);

void Computer::OnHoverItems() {
  if (UIController* hud = UIController::instance) {
    hud->DisplayHoverObjectName(kHoverText, true, HoverInstructionType::General);
    hud->OnChangeInteraction(0, true);
  }
  SetOutline(true);
}

void Computer::OnInteract() {
  if (UIController::instance) UIController::instance->OnPressPC();
}

}  // namespace game
