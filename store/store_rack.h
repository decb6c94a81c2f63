// StoreRack: a supermarket shelf bought in the office computer's store and placed in the store; it
// takes a rack id from the hub on its first placement and offers a row of slots for products.
#pragma once
#include <vector>

#include "premises/placable_item.h"
#include "store/super_store_savable_data.h"

namespace game {

struct ItemData;

struct RackItemPlacers {
  engine::Ref<engine::GameObject> itemPlacerPoint;
  bool isOccupied = false;
  SharedStoreItem placedItemProps;
  engine::Ref<engine::GameObject> placedItemRef;
};

class StoreRack : public PlacableItem {
 public:
  std::vector<CategoryName> placableCategories;
  std::vector<int> placableSubCatIds;
  engine::Ref<engine::GameObject> placersContainer;  // its children, in order, are the slot points
  std::vector<RackItemPlacers> rackItemPlacers;
  engine::Ref<engine::GameObject> rackCustomerPoint;
  bool isPlacingDynamically = false;
  int placedItemsCount = 0;

  void ReadFields(engine::FieldReader& f) override;
  void OnHoverItems() override;
  void OnInteract() override;
  void OnPlaceItemDynamically() override;
  void OnSpawnSavedItem() override;
  bool IsPlaced() const { return itemsSavingProps && itemsSavingProps->isPlacedRight && !isObjectInteracting; }

  // The rack's id: its saved record's itemUniqueId, -1 until first placed.
  int RackId() const;
  bool HasRackId() const { return RackId() >= 0; }
  void SetRackId(int id);

  void InitializeRack();
  void OnSpawnInitialRack(engine::GameObject* placingPoint);
  int GetEmptyPlacerPointIndex() const;
  engine::GameObject* GetRackItemPlacerPoint(int index) const;
  bool InsideSlots(int index) const { return index >= 0 && index < static_cast<int>(rackItemPlacers.size()); }
  // Records `product` on `slot` as a new stock entry of `entry`; answers the entry or none.
  SharedStoreItem AddItemToRack(int slot, engine::GameObject* product, const ItemData& entry);
  // Restores a saved product on its slot; false (logged) when the entry cannot stand there.
  bool SpawnItemToPlace(const SharedStoreItem& entry);
  void RemoveItemFromRack(int slot);
  bool Accepts(CategoryName category, int subCatId) const;
};

}  // namespace game
