// StoreItemDeliveryRack: a carton of one product. Carried to a rack that takes its kind, a tap
// starts a stocking run: its products glide one after another onto the rack's free slots, each
// becoming stock; an emptied carton disappears and gives the player XP.
#pragma once
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/routine.h"
#include "premises/placable_item.h"
#include "store/super_store_savable_data.h"

namespace game {

class StoreRack;

struct PlacingProductQueue {
  engine::Ref<engine::GameObject> itemRef;
  engine::Ref<engine::GameObject> rackPlacingPoint;
  int rackPlacingIndex = 0;
  float transitionVal = 0;
  SharedStoreItem item;  // its stock entry, handed to the store once it lands
};

class StoreItemDeliveryRack : public PlacableItem {
 public:
  static constexpr float kProductGap = 0.2f;

  engine::Ref<engine::GameObject> productsContaienr;
  bool isPlacingProducts = false;
  int movingItemsCount = 0;
  std::vector<PlacingProductQueue> placingProductsQueue;
  std::shared_ptr<engine::AudioClip> placeItemSound;

  void ReadFields(engine::FieldReader& f) override;
  void Update() override;
  void PlaceItem() override;
  void ThrowPickedObjects() override;
  void OnSpawnSavedItem() override;

  void PlaceItemsInRack(StoreRack* rack);
  bool IsPlacingProducts() const { return isPlacingProducts; }
  int ProductsLeft() const;
  void OnRemoveRack();

 private:
  engine::Routine StockingRun(engine::Ref<StoreRack> rack);
  engine::Routine TrimToSavedCount();
  void FinishIfLanded();
};

}  // namespace game
