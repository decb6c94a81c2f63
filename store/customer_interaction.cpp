// Picking up the motel office's item and freeing its marker.
#include "store/customer_interaction.h"

#include "core/game_controller.h"
#include "core/game_events.h"
#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "premises/indicator.h"
#include "premises/item_hands.h"
#include "ui/hud_messages.h"

namespace game {

// Picks the item up when the player's hands are empty, then resets and re-enables the marker it
// stood on. The outline is on only between a hover and TurnOffOutline.
REGISTER_COMPONENT(CustomerInteraction);

void CustomerInteraction::Start() {
  ItemPickandPlace::Start();
  SetItemOutline(gameObject(), false);
}

void CustomerInteraction::OnHoverItems() {
  if (HudMessages* hud = HudMessages::instance) {
    hud->DisplayHoverObjectName(itemName, true, HoverInstructionType::Unknown);
    hud->OnChangeInteraction(0, true);
  }
  SetItemOutline(gameObject(), true);
}

void CustomerInteraction::TurnOffOutline() { SetItemOutline(gameObject(), false); }

void CustomerInteraction::OnInteract() {
  if (!HandsAreEmpty()) {
    ShowInstruction(kAlreadyPicked);
    return;
  }
  SetObjectToCam();
  if (GameController::instance) GameController::instance->UpdateCurrentPickedItem(gameObject());
  // The item is already in hand by now, so an index outside the list, such as -1, just means there
  // is no marker to free.
  if (currentIndicator < 0 || currentIndicator >= static_cast<int>(indicator.size())) return;
  engine::GameObject* marker = indicator[static_cast<size_t>(currentIndicator)];
  // A null marker or one without an Indicator is skipped; otherwise it forgets this item first and
  // is then enabled again.
  if (auto* slot = marker ? marker->GetComponent<Indicator>() : nullptr) {
    slot->ResetIndicator(gameObject());
    slot->EnableIndicator();
  }
}

}  // namespace game
