// Box: a delivered box holding one bought item: picked up, carried or free-placed, thrown, and
// opened into the item in the hand or into paint in the brush.
#pragma once
#include <vector>

#include "core/item_data.h"
#include "engine/core/ref.h"
#include "engine/graphics/mesh_renderer.h"
#include "premises/interactable_objects.h"
#include "premises/item_pickand_place.h"

namespace game {

class Box : public ItemPickandPlace, public InteractableObjects {
 public:
  static constexpr const char* kAlreadyPicked = "Item Already Picked";
  static constexpr const char* kNoPaintBrush = "No Paint Brush To Take The Paint!";

  ItemData itemData;
  std::vector<engine::Ref<engine::MeshRenderer>> boxItemImages;  // authored: show the item's picture
  bool isPlayerInteractingBox = false;
  int storageRackShelfIndex = -1;
  bool isAtTrolley = false;

  void ReadFields(engine::FieldReader& f) override;
  void Start() override;
  void Update() override;
  void ThrowPickedObjects() override;
  void OnPlaceItemDynamically() override;
  void OnHoverItems() override;
  void OnInteract() override;
  void TurnOffOutline() override;

  void RefrenceBoxItemData(const ItemData& item);
  // Unpacks the held box into the hand or the brush.
  void SpawnFurnitureItems();
  // Whether opening can deliver what is inside (paint needs a brush to take it).
  bool CanDeliverContents() const;

 private:
  void PlaceOnSpot(const std::vector<PlacementRayHitData>& hits);
  std::string TutorialIds() const;
};

}  // namespace game
