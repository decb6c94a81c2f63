// CatalogItemIds: the catalog ids a tutorial target names as strings (category name, sub-category,
// item id), read with the error lines the bought-item and box look-ups share.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "core/item_data.h"

namespace game {

struct CatalogItemIds {
  CategoryName category = CategoryName::Products;
  int subCatId = 0;
  int itemId = -1;  // -1 when the ids name none

  bool Matches(int mainCatId, int subCat, int item) const {
    return mainCatId == static_cast<int>(category) && subCat == subCatId && (itemId < 0 || item == itemId);
  }
};

// Nothing when there are fewer than `required` ids (2 or 3) or one does not parse; a bad one logs
// "Invalid SubCat Id" (category), "Invalid SubCat Id!" (sub-category) or "Invalid Item Id".
std::optional<CatalogItemIds> ParseCatalogItemIds(const std::vector<std::string>& ids, size_t required);

}  // namespace game
