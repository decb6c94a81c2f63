// CartItemValues: one row of the shop's cart: the item, its units and their price.
#pragma once

#include "core/item_data.h"
#include "core/ui_label.h"
#include "engine/core/behaviour.h"
#include "engine/ui/button.h"

namespace game {

class CartItemValues : public engine::Behaviour {
 public:
  UiLabel itemName{true};
  UiLabel cartTotalUnits{true};
  UiLabel cartItemPrice{true};
  int itemCount = 0;
  ItemData itemData;
  engine::Ref<engine::Button> removeButton;

  void ReadFields(engine::FieldReader& f) override;
  void Awake() override;

  void SetCartItemData(const ItemData& item, int units);
  void UpdateCartItemData(int units);
  void OnRemoveItemFromCart();

 private:
  void ShowUnits();
};

}  // namespace game
