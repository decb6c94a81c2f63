// PlacableItem: a bought item without rules of its own (a decoration or a piece of furniture):
// picked up with empty hands, carried or free-placed, set down or thrown, and told when it was
// bought or rebuilt from the save.
#pragma once
#include "premises/i_runtime_spawn.h"
#include "premises/interactable_objects.h"
#include "premises/item_pickand_place.h"

namespace game {

class PlacableItem : public ItemPickandPlace, public InteractableObjects, public IRuntimeSpawn {
 public:
  static constexpr const char* kAlreadySelected = "Item is already Selected";
  static constexpr const char* kAlreadyPicked = "Item is already picked";

  void Start() override;
  virtual void OnHoverItems() override;
  virtual void OnInteract() override;
  virtual void TurnOffOutline() override;
  void ThrowPickedObjects() override;
  virtual void OnNewSpawnItem() override;
  virtual void OnSpawnSavedItem() override;
};

}  // namespace game
