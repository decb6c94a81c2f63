// PlacableItem: hover, pick-up, throwing a ghost from the hand, arrival in the hand and rebuild.
#include "premises/placable_item.h"

#include "core/localized_words.h"
#include "core/game_controller.h"
#include "core/game_events.h"
#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "premises/item_hands.h"
#include "ui/hud_messages.h"

namespace game {
// Handles an item along one of two paths chosen by canPlaceDynamically: free placement, which
// starts with OnStartItemPlacement, or carrying in the hand. Picking up and buying both check for
// empty hands first and end by telling GameController which object is now held.
REGISTER_COMPONENT(PlacableItem);

void PlacableItem::Start() {
  ItemPickandPlace::Start();
  SetItemOutline(gameObject(), false);
}

void PlacableItem::OnHoverItems() {
  if (!HandsAreEmpty()) return;
  if (HudMessages* hud = HudMessages::instance) {
    hud->DisplayHoverObjectName(ComposeText("Tap To Pick {0}", {itemName}), true, HoverInstructionType::General);
    hud->OnChangeInteraction(0, true);
  }
  SetItemOutline(gameObject(), true);
}

void PlacableItem::TurnOffOutline() { SetItemOutline(gameObject(), false); }

void PlacableItem::OnInteract() {
  if (!HandsAreEmpty()) {
    ShowInstruction(kAlreadySelected);
    return;
  }
  if (canPlaceDynamically) {
    // An area id of 0 or more marks an item that stands in an area. Picking it up clears that
    // record before placement starts, so the saved properties no longer call it rightly placed;
    // with -1 there is nothing to clear.
    if (itemsSavingProps && itemsSavingProps->placedAreaId >= 0) {
      itemsSavingProps->isPlacedRight = false;
      itemsSavingProps->placedAreaId = -1;
    }
    OnStartItemPlacement();
  } else {
    SetObjectToCam();
  }
  if (GameController::instance) GameController::instance->UpdateCurrentPickedItem(gameObject());
  HideHoverLabel();
}

void PlacableItem::ThrowPickedObjects() {
  if (!canPlaceDynamically) return ItemPickandPlace::ThrowPickedObjects();
  // A tap on nothing while placing throws the ghost from the hand, not from where it stood.
  PutInHandPoseAtOnce();
  // The pose must be set before the throw routine starts, or the throw would begin at the ghost's
  // position.
  StartRoutine(StartThrowRoutine(false));
  OnEndPlacement();
}

// The defaults are restored even when full hands then refuse the item; in that case it is neither
// activated nor registered as held.
void PlacableItem::OnNewSpawnItem() {
  SetDefaultValues();
  saveInitialParent = false;
  if (!HandsAreEmpty()) {
    ShowInstruction(kAlreadyPicked);
    return;
  }
  gameObject()->SetActive(true);
  if (canPlaceDynamically) {
    OnStartItemPlacement();
  } else {
    PutInHandPoseAtOnce();
    itemCondition = ItemState::ready;
    if (HudMessages* hud = HudMessages::instance) hud->OnChangeInteraction(1, true);
  }
  if (GameController::instance) GameController::instance->UpdateCurrentPickedItem(gameObject());
  HideHoverLabel();
}

void PlacableItem::OnSpawnSavedItem() {
  if (!canPlaceDynamically) return;  // settles under physics where it was rebuilt
  SetDefaultValues();
  // Only an item saved as rightly placed gets its colliders reset here.
  if (itemsSavingProps && itemsSavingProps->isPlacedRight) ResetDynamicItemColliders(true, true);
}

}  // namespace game
