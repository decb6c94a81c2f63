// SuperStoreSavableData: the supermarket's record saved under "_SuperSoreData", with its stocked
// products (SuperStoreItems, shared by identity between the record, the stock, the racks and the
// shoppers' wish lists) and the rack list it keeps.
#pragma once
#include <memory>
#include <vector>

namespace game {

struct SuperStoreItems {
  static constexpr const char* kClassName = "SuperStoreItems";
  int catId = 0;
  int subCatId = 0;
  int itemId = 0;
  int rackId = 0;
  int rackPlaceId = 0;
  float sellingPrice = 0;
  template <class V>
  void Describe(V& v) {
    v("catId", catId);
    v("subCatId", subCatId);
    v("itemId", itemId);
    v("rackId", rackId);
    v("rackPlaceId", rackPlaceId);
    v("sellingPrice", sellingPrice);
  }
};
using SharedStoreItem = std::shared_ptr<SuperStoreItems>;

struct StoreRacksData {
  static constexpr const char* kClassName = "StoreRacksData";
  int catId = 0;
  int subCatId = 0;
  int itemId = 0;
  template <class V>
  void Describe(V& v) {
    v("catId", catId);
    v("subCatId", subCatId);
    v("itemId", itemId);
  }
};

struct SuperStoreSavableData {
  static constexpr const char* kClassName = "SuperStoreSavableData";
  static constexpr const char* kKey = "_SuperSoreData";  // the key its file is saved under
  bool openStatus = false;
  bool isStorePurchased = false;
  int trashPickedCounter = 0;
  int dustRemovedCounter = 0;
  int doorWoodsRemovedCounter = 0;
  // A record written before this field existed reads false, so its initial racks are placed once.
  bool initialRacksAssigned = true;
  std::vector<SharedStoreItem> placedItems;
  std::vector<std::shared_ptr<StoreRacksData>> placedRacks;
  std::vector<int> activeCountersIndex;
  std::vector<int> activeExpensionIndex;
  template <class V>
  void Describe(V& v) {
    v("openStatus", openStatus);
    v("isStorePurchased", isStorePurchased);
    v("trashPickedCounter", trashPickedCounter);
    v("dustRemovedCounter", dustRemovedCounter);
    v("doorWoodsRemovedCounter", doorWoodsRemovedCounter);
    v("initialRacksAssigned", initialRacksAssigned);
    v("placedItems", placedItems);
    v("placedRacks", placedRacks);
    v("activeCountersIndex", activeCountersIndex);
    v("activeExpensionIndex", activeExpensionIndex);
  }
};

}  // namespace game
