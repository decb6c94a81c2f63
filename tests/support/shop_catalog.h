// ShopCatalog: a small authored catalog (display data and items) put into the running game manager
// before the game scene starts, so the shop builds from it.
#pragma once
#include <string>
#include <vector>

#include "core/game_manager.h"

namespace testing_support {

struct ShopItem {
  game::CategoryName category;
  int subCatID;
  int itemID;
  std::string name;
  int price;
  int quantity = 1;
  std::string prefab;
};

// Products: one sub-category. Bank: floor paint (0), wall paint (1), tiles (2, level 2), chairs
// (3), machines (4) and decor (5, level 4), listed so that reqLevel and price orders differ from
// the catalog's.
inline std::vector<game::CategoryUIData> ShopDisplayData() {
  using game::CategoryUIData;
  using game::SubCategoryUIData;
  return {
      CategoryUIData{"PRODUCTS", "", {SubCategoryUIData{"Groceries", 1, ""}}},
      CategoryUIData{"BANK", "",
                     {SubCategoryUIData{"Floor Paint", 1, ""}, SubCategoryUIData{"Wall Paint", 1, ""},
                      SubCategoryUIData{"Tiles", 2, ""}, SubCategoryUIData{"Chairs", 1, ""},
                      SubCategoryUIData{"Machines", 1, ""}, SubCategoryUIData{"Decor", 4, ""}}},
  };
}

inline std::vector<ShopItem> ShopItems() {
  using game::CategoryName;
  return {
      {CategoryName::Products, 0, 0, "Cereal Box", 40, 10, ""},
      {CategoryName::Bank, 5, 0, "Potted Plant", 80, 1, ""},
      {CategoryName::Bank, 3, 0, "Waiting Chairs", 400, 1, "shop_test_chair"},
      {CategoryName::Bank, 3, 1, "Luxury Chair", 2500, 1, "shop_test_chair"},
      {CategoryName::Bank, 3, 2, "Sofa Bench", 650, 1, "shop_test_chair"},
      {CategoryName::Bank, 4, 0, "ATM Machine", 1500, 1, "shop_test_chair"},
      {CategoryName::Bank, 4, 1, "Ticket Machine", 900, 1, "shop_test_chair"},
      {CategoryName::Bank, 0, 0, "Blue Floor Paint", 120, 20, ""},
      {CategoryName::Bank, 1, 0, "White Wall Paint", 100, 20, ""},
      {CategoryName::Bank, 2, 0, "Marble Tiles", 300, 1, "shop_test_chair"},
  };
}

// Replaces the game manager's catalog with `items` grouped as the loader groups them.
inline void InstallShopCatalog(const std::vector<ShopItem>& items = ShopItems(),
                               std::vector<game::CategoryUIData> display = ShopDisplayData()) {
  game::GameManager* gm = game::GameManager::instance;
  gm->categoriesUIData = std::move(display);
  gm->itemCategories.clear();
  for (const ShopItem& s : items) {
    game::ItemData item;
    item.mainCatID = static_cast<int>(s.category);
    item.subCatID = s.subCatID;
    item.itemID = s.itemID;
    item.itemName = s.name;
    item.itemPrice = s.price;
    item.itemquantity = s.quantity;
    item.itemPrefab.name = s.prefab;
    auto& sub = gm->itemCategories[s.category].subCategories[s.subCatID];
    sub.subCatId = s.subCatID;
    const size_t c = static_cast<size_t>(s.category);
    const auto& subs = c < gm->categoriesUIData.size() ? gm->categoriesUIData[c].subCategoriesUIData
                                                       : std::vector<game::SubCategoryUIData>{};
    sub.reqLevel = static_cast<size_t>(s.subCatID) < subs.size() ? subs[static_cast<size_t>(s.subCatID)].reqLevel : 0;
    sub.items.push_back(item);
  }
}

}  // namespace testing_support
