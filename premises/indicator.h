// Indicator: a slot marker for slot placement, free (marker shown) or occupied by an item
// (marker hidden).
#pragma once
#include "engine/core/ref.h"
#include "premises/item_pickand_place.h"

namespace game {

class Indicator : public ItemPickandPlace {
 public:
  bool isOccupied = false;
  engine::Ref<engine::GameObject> placedItem;

  virtual void OnOccupyIndicator(engine::GameObject* _placedItem);
  // Frees the marker unless `heldObject` is given and is not the item on it.
  virtual void ResetIndicator(engine::GameObject* heldObject);
  virtual void EnableIndicator();
  virtual void DisablePlacedItem();
  virtual void DecreaseUsedItem() {}
  virtual void ChangePlacedItemCollider(bool enable);
  virtual void ProcessItem() {}
  bool IsAlreadyOccupied() const { return isOccupied; }
  void RemoveItemFromRoom() {}
};

}  // namespace game
