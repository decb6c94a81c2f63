// Indicator: occupying and freeing a slot marker and reaching the item on it.
#include "premises/indicator.h"

#include "engine/core/component_registry.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"

namespace game {
// Records which item holds a slot and switches the marker object to match. Occupying hides the
// marker, but freeing only clears the record, so EnableIndicator has to follow before the marker
// shows again.
REGISTER_COMPONENT(Indicator);

void Indicator::OnOccupyIndicator(engine::GameObject* _placedItem) {
  placedItem = _placedItem;
  isOccupied = true;
  gameObject()->SetActive(false);
}

void Indicator::ResetIndicator(engine::GameObject* heldObject) {
  if (!isOccupied) return;
  if (heldObject) {
    if (heldObject != placedItem.get()) return;
    engine::log::Info("Calling To remove Item");
  }
  isOccupied = false;
  placedItem = nullptr;
}

void Indicator::EnableIndicator() {
  if (!isOccupied) gameObject()->SetActive(true);
}

void Indicator::DisablePlacedItem() {
  if (!placedItem) return;
  placedItem->SetActive(false);
  // The collider is switched on although its object has just gone inactive, so it is ready when
  // the object is next activated.
  if (auto* collider = placedItem->GetComponent<engine::Collider>()) collider->SetEnabled(true);
}

void Indicator::ChangePlacedItemCollider(bool enable) {
  if (!placedItem) return;
  if (auto* collider = placedItem->GetComponent<engine::Collider>()) collider->SetEnabled(enable);
}

}  // namespace game
