// The office computer's hover label, interact button, outline and tap.
#include "premises/computer.h"

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/graphics/outline.h"
#include "ui/hud_messages.h"
#include "ui/hud_office_computer.h"

namespace game {
// Shows the hover line, interact button and outline while the computer is aimed at, and passes a
// tap to the office computer HUD. The outline lights even when there is no message HUD.
REGISTER_COMPONENT(Computer);

void Computer::OnHoverItems() {
  if (HudMessages* hud = HudMessages::instance) {
    hud->DisplayHoverObjectName(kHoverText, true, HoverInstructionType::General);
    hud->OnChangeInteraction(0, true);
  }
  SetOutline(true);
}

void Computer::OnInteract() {
  if (HudOfficeComputer::instance) HudOfficeComputer::instance->OnPressPC();
}

}  // namespace game
