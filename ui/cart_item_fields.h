// CartItemFields: a plain record of one cart line, declared for the shop's lines (the rows keep them).
#pragma once
#include <string>

#include "core/item_data.h"

namespace game {

struct CartItemFields {
  CategoryName itemCatId = CategoryName::Products;
  int itemSubCatId = 0;
  int itemId = 0;
  int itemPrice = 0;
  int itemQuantity = 0;
  std::string itemName;
};

}  // namespace game
