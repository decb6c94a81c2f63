// PlacedItem: hover names the real item; a tap hands the tap on to it and hides the proxy.
#include "premises/placed_item.h"

#include "core/localized_words.h"
#include "engine/core/component_registry.h"
#include "engine/core/fields.h"
#include "premises/item_hands.h"
#include "premises/item_pickand_place.h"
#include "ui/hud_messages.h"

namespace game {
// Stands in for another object: hovering shows that object's item name but outlines the proxy
// itself, and a tap is passed to the object's own interactable before the proxy goes inactive.
// Both do nothing while the hands are full.
REGISTER_COMPONENT(PlacedItem);

namespace {
// InteractableObjects is a separate base from Behaviour, so each component is cast across to it,
// and the first match in component order wins.
InteractableObjects* InteractableOf(engine::GameObject* object) {
  if (!object) return nullptr;
  for (engine::Behaviour* c : object->GetComponents<engine::Behaviour>())
    if (auto* interactable = dynamic_cast<InteractableObjects*>(c)) return interactable;
  return nullptr;
}
}  // namespace

void PlacedItem::ReadFields(engine::FieldReader& f) { f("placingItem", placingItem); }

void PlacedItem::OnHoverItems() {
  if (!HandsAreEmpty()) return;
  // Without an ItemPickandPlace there is no name to show, so the label is skipped while the
  // outline still appears.
  const ItemPickandPlace* item = placingItem ? placingItem->GetComponent<ItemPickandPlace>() : nullptr;
  if (HudMessages* hud = HudMessages::instance; hud && item)
    hud->DisplayHoverObjectName(ComposeText("Tap To Pick {0}", {item->itemName}), true, HoverInstructionType::General);
  SetItemOutline(gameObject(), true);
}

void PlacedItem::OnInteract() {
  if (!HandsAreEmpty()) return;
  if (InteractableObjects* real = InteractableOf(placingItem)) real->OnInteract();
  HideHoverLabel();
  SetItemOutline(gameObject(), false);
  gameObject()->SetActive(false);
}

void PlacedItem::TurnOffOutline() { SetItemOutline(gameObject(), false); }

}  // namespace game
