// ItemCategories: one loaded catalog category grouped by sub-category, and its authored display data.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "core/item_data.h"

namespace game {

struct ItemSubCategories {
  std::vector<ItemData> items;  // in load order
  int subCatId = 0;
  int reqLevel = 0;
};

struct ItemCategories {
  std::map<int, ItemSubCategories> subCategories;

  // The first item of the sub-category, in load order, with that number; nullptr when absent.
  const ItemData* GetItem(int subCatId, int itemId) const {
    auto sub = subCategories.find(subCatId);
    if (sub == subCategories.end()) return nullptr;
    for (const ItemData& item : sub->second.items)
      if (item.itemID == itemId) return &item;
    return nullptr;
  }
  bool IsSubCategoryAvailable(int catId) const { return subCategories.count(catId) > 0; }
};

struct SubCategoryUIData {
  std::string subName;
  int reqLevel = 0;
  std::string subSprite;
  void ReadFields(engine::FieldReader& f) { f("subName", subName)("reqLevel", reqLevel)("subSprite", subSprite); }
};

struct CategoryUIData {
  std::string catName;
  std::string catSprite;
  std::vector<SubCategoryUIData> subCategoriesUIData;
  void ReadFields(engine::FieldReader& f) {
    f("catName", catName)("catSprite", catSprite)("subCategoriesUIData", subCategoriesUIData);
  }
};

}  // namespace game
