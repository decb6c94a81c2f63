// A cart row: filled by its card, grown when the card adds again, removed by its own button.
#include "ui/cart_item_values.h"

#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "ui/hud_shop.h"

namespace game {
// Holds one cart row's item and unit count and rewrites both number texts from them after each
// change. The row's button reports price and units to the shop HUD, then destroys the row.
REGISTER_COMPONENT(CartItemValues);

void CartItemValues::ReadFields(engine::FieldReader& f) {
  f("itemName", itemName)("cartTotalUnits", cartTotalUnits)("cartItemPrice", cartItemPrice);
  f("removeButton", removeButton);
}

void CartItemValues::Awake() {
  if (removeButton) removeButton->onClick.Subscribe(this, [this] { OnRemoveItemFromCart(); });
}

void CartItemValues::SetCartItemData(const ItemData& item, int units) {
  itemData = item;
  itemCount = units;
  itemName.SetText(item.itemName);
  ShowUnits();
}

void CartItemValues::UpdateCartItemData(int units) {
  itemCount += units;
  ShowUnits();
}

void CartItemValues::ShowUnits() {
  cartTotalUnits.SetText(std::to_string(itemCount));
  // Widened before multiplying so a large order does not overflow int: 50000 units at 50000 show $
  // 2500000000.
  cartItemPrice.SetText("$ " + std::to_string(static_cast<long long>(itemCount) * itemData.itemPrice));
}

void CartItemValues::OnRemoveItemFromCart() {
  HudShop* ui = HudShop::instance;
  if (ui) {
    // The total, height and display are settled before Destroy, while the row still holds its
    // numbers.
    ui->RemoveFromCartTotal(itemData.itemPrice, itemCount);
    ui->AdjustParentHeight(-1);
    ui->ShowCartTotal();
  }
  engine::Destroy(gameObject());
}

}  // namespace game
