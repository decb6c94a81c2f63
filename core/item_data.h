// ItemData: one authored catalog item, with its main category and quality grade.
#pragma once
#include <string>

#include "engine/core/fields.h"
#include "engine/core/ref.h"
#include "engine/graphics/material.h"

namespace game {

enum class CategoryName { Products = 0, Bank = 1 };
inline constexpr CategoryName kCategoryNames[] = {CategoryName::Products, CategoryName::Bank};
inline const char* CategoryFolderName(CategoryName category) {
  return category == CategoryName::Products ? "Products" : "Bank";
}

enum class ItemQuality { Basic = 0, Average = 1, Premium = 2 };

struct ItemData {
  int mainCatID = 0;
  int subCatID = 0;
  int itemID = 0;
  std::string itemName;
  std::string subCatName;
  ItemQuality itemQuality = ItemQuality::Basic;
  int unlockLevel = 0;
  int itemPrice = 0;
  float itemSellingPrice = 0;
  float unitItemPurPrice = 0;
  int itemquantity = 1;
  bool oneTimePurchaseItem = false;
  bool isSpawnOnSelection = false;
  std::string itemSprite;
  engine::TemplateRef itemBoxPrefab;
  engine::TemplateRef itemPrefab;
  engine::TemplateRef singleItemPrefab;
  engine::Ref<engine::GameObject> uiItemObject;  // the shop's card, set when the shop is built
  engine::Material PaintMaterial;

  // Bank items of sub-categories 0 to 2 are paint: they load the paint brush instead of becoming
  // an object.
  bool IsPaint() const {
    return mainCatID == static_cast<int>(CategoryName::Bank) && subCatID >= 0 && subCatID <= 2;
  }

  void ReadFields(engine::FieldReader& f) {
    f("mainCatID", mainCatID)("subCatID", subCatID)("itemID", itemID)("itemName", itemName)("subCatName", subCatName);
    f("itemQuality", itemQuality)("unlockLevel", unlockLevel)("itemPrice", itemPrice);
    f("itemSellingPrice", itemSellingPrice)("unitItemPurPrice", unitItemPurPrice)("itemquantity", itemquantity);
    f("oneTimePurchaseItem", oneTimePurchaseItem)("isSpawnOnSelection", isSpawnOnSelection)("itemSprite", itemSprite);
    f("itemBoxPrefab", itemBoxPrefab)("itemPrefab", itemPrefab)("singleItemPrefab", singleItemPrefab);
    f("PaintMaterial", PaintMaterial);
  }
};

}  // namespace game
