// BankProps: hover and pick-up of a decoration.
#include "premises/bank_props.h"

#include "core/game_events.h"
#include "engine/core/component_registry.h"
#include "premises/item_hands.h"

namespace game {

REGISTER_COMPONENT(BankProps);

void BankProps::OnHoverItems() {
  if (HandsAreEmpty()) ShowPickHover(true);
}

void BankProps::OnInteract() {
  if (!HandsAreEmpty()) return;
  if (RidingTrolley()) return ShowInstruction(kAlreadySelected);
  PickUpToMove();
}

}  // namespace game
