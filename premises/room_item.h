// RoomItem: a plain placeable object of the furnished test room; a tap picks it up — into free
// placement when it can be placed anywhere, into the hand otherwise.
#pragma once
#include "premises/interactable_objects.h"
#include "premises/item_pickand_place.h"

namespace game {

class RoomItem : public ItemPickandPlace, public InteractableObjects {
 public:
  void Start() override;

  void OnHoverItems() override;
  void OnInteract() override;
  void TurnOffOutline() override;
  void ThrowPickedObjects() override;

 private:
  void SetOutline(bool on);
};

}  // namespace game
