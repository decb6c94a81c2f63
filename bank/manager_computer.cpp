// The manager computer's hover label, outline and tap.
#include "bank/manager_computer.h"

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/singleton.h"
#include "engine/graphics/outline.h"
#include "ui/game_tutorial_manager.h"
#include "ui/hud_manager_room.h"
#include "ui/hud_messages.h"

namespace game {

// Answers hovering over the manager computer with its name and an outline, and a tap by opening
// the panel and reporting a tutorial step.
ManagerComputer* ManagerComputer::instance = nullptr;
REGISTER_COMPONENT(ManagerComputer);

void ManagerComputer::Awake() { engine::TakeNewestInstance(instance, this); }
void ManagerComputer::OnDestroy() { engine::ReleaseInstance(instance, this); }

void ManagerComputer::OnHoverItems() {
  if (HudMessages* hud = HudMessages::instance) {
    hud->DisplayHoverObjectName("Manager Computer", true, HoverInstructionType::General);
    hud->OnChangeInteraction(0, true);
  }
  // Outside the HUD check, so the outline appears even when there is no HUD to show the name.
  SetOutline(true);
}

void ManagerComputer::OnInteract() {
  // The panel and the tutorial report are checked separately, so the absence of one does not hold
  // back the other.
  if (HudManagerRoom::instance) HudManagerRoom::instance->EnableManagerComuterPanel(true);
  if (GameTutorialManager::instance) {
    const std::string area = "Unlock_ManagerRoom";
    GameTutorialManager::instance->OnSubTaskComplete("MRoom_Unlock", "Reach_Screen", &area);
  }
}

}  // namespace game
