// CustomerInteraction: a pickable item of the motel office that stands on a placement marker; picking
// it up frees its marker and shows the marker again for putting it back.
#pragma once
#include "premises/interactable_objects.h"
#include "premises/item_pickand_place.h"

namespace game {

class CustomerInteraction : public ItemPickandPlace, public InteractableObjects {
 public:
  static constexpr const char* kAlreadyPicked = "Item is already picked";

  void Start() override;
  void OnHoverItems() override;
  void OnInteract() override;
  void TurnOffOutline() override;
};

}  // namespace game
