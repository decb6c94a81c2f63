// PurchasedItemsData: the bought-items record saved under "PurchasedItems", one ItemSavingProps per
// bought item or unopened box.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/math.h"

namespace game {

struct ItemSavingProps {
  static constexpr const char* kClassName = "ItemSavingProps";
  bool positionSaved = false;
  int mainCatId = 0;
  int subCatId = 0;
  int itemId = 0;
  bool isInBox = false;
  int itemCount = 0;
  int placedAreaId = -1;
  int itemUniqueId = -1;
  int machineBalance = 0;
  bool isPlacedRight = false;
  bool isXpGiven = false;
  engine::Vec3 itemPosition{0, 0, 0};
  engine::Quat itemRotation{1, 0, 0, 0};
  engine::Quat itemScale{0, 0, 0, 0};  // never written; saved as its default
  template <class V>
  void Describe(V& v) {
    v("positionSaved", positionSaved);
    v("mainCatId", mainCatId);
    v("subCatId", subCatId);
    v("itemId", itemId);
    v("isInBox", isInBox);
    v("itemCount", itemCount);
    v("placedAreaId", placedAreaId);
    v("itemUniqueId", itemUniqueId);
    v("machineBalance", machineBalance);
    v("isPlacedRight", isPlacedRight);
    v("isXpGiven", isXpGiven);
    v("itemPosition", itemPosition);
    v("itemRotation", itemRotation);
    v("itemScale", itemScale);
  }
};

// Each record is shared by the list and the live object it describes, and stays where it is in
// memory however the list grows, so the object's writes always land in what is saved.
using SharedItemSavingProps = std::shared_ptr<ItemSavingProps>;

struct PurchasedItemsData {
  static constexpr const char* kClassName = "PurchasedItemsData";
  static constexpr const char* kKey = "PurchasedItems";  // the key its file is saved under
  std::vector<SharedItemSavingProps> savedItems;
  template <class V>
  void Describe(V& v) {
    v("savedItems", savedItems);
  }
};

}  // namespace game
