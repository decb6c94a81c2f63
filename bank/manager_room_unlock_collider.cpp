// ManagerRoomUnlockCollider's hover line and tap.
#include "bank/manager_room_unlock_collider.h"

#include "bank/manager_room_manager.h"
#include "core/game_events.h"
#include "engine/core/component_registry.h"
#include "ui/game_tutorial_manager.h"

namespace game {

// Lets the player buy the manager room on the spot: a hover shows the offer, and a tap goes
// through a tutorial check and the purchase before the tutorial hears of it.
REGISTER_COMPONENT(ManagerRoomUnlockCollider);

void ManagerRoomUnlockCollider::OnHoverItems() {
  ShowHover("Unlock Manager Room", HoverInstructionType::General, true);
}

void ManagerRoomUnlockCollider::OnInteract() {
  GameTutorialManager* tutorial = GameTutorialManager::instance;
  if (!tutorial || !tutorial->IsAreaTutorialComplete("Serve_LockerCustomer")) {
    ShowInstruction("Follow Tutorial Instrucions!");
    return;
  }
  // A refused purchase leaves here, so the tutorial step is reported only once the room is bought.
  if (!ManagerRoomManager::Instance || !ManagerRoomManager::Instance->OnPurchaseManagerRoom()) return;
  const std::string area = "Unlock_ManagerRoom";
  tutorial->OnSubTaskComplete("MRoom_Unlock", "MRoomReach", &area);
}

}  // namespace game
