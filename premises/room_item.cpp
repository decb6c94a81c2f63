// RoomItem: the hover label and outline, the pick-up tap, and throwing a ghost out of placement.
#include "premises/room_item.h"

#include "core/game_controller.h"
#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/graphics/outline.h"
#include "ui/hud_messages.h"

namespace game {
// Lets the player pick up a plain object by tapping it. A tap leads either into free placement or
// into the hand, and then registers the object with GameController as the one being held. Hovering
// turns the outline on; starting, looking away and picking up turn it off.
REGISTER_COMPONENT(RoomItem);

void RoomItem::Start() {
  ItemPickandPlace::Start();
  SetDefaultValues();
  SetOutline(false);
}

void RoomItem::SetOutline(bool on) {
  if (auto* outline = gameObject()->GetComponent<engine::Outline>()) outline->SetEnabled(on);
}

void RoomItem::OnHoverItems() {
  if (HudMessages* hud = HudMessages::instance) hud->DisplayHoverObjectName(itemName, true, HoverInstructionType::General);
  SetOutline(true);
}

void RoomItem::TurnOffOutline() { SetOutline(false); }

void RoomItem::OnInteract() {
  GameController* game = GameController::instance;
  // Only one item can be held, so a tap with full hands does nothing.
  if (!game || game->IsAlreadyPickedItem()) return;
  TurnOffOutline();
  if (canPlaceDynamically)
    OnStartItemPlacement();
  else
    SetObjectToCam();
  game->UpdateCurrentPickedItem(gameObject());
}

void RoomItem::ThrowPickedObjects() {
  // An object still being placed must leave placement before the base class throws it.
  if (isObjectInteracting) OnEndPlacement();
  ItemPickandPlace::ThrowPickedObjects();
}

}  // namespace game
