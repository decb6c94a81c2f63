// PlacedItem: a proxy collider standing for a real item in the world; a tap with empty hands
// picks the real item up and hides the proxy.
#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "premises/interactable_objects.h"

namespace game {

class PlacedItem : public engine::Behaviour, public InteractableObjects {
 public:
  engine::Ref<engine::GameObject> placingItem;  // authored: carries an ItemPickandPlace and an interactable

  void ReadFields(engine::FieldReader& f) override;
  void OnHoverItems() override;
  void OnInteract() override;
  void TurnOffOutline() override;
};

}  // namespace game
