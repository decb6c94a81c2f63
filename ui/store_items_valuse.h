// StoreItemsValuse (store item values): one item card of the shop: name, price, units chosen, total, level lock and the
// buy or add-to-cart button.
#pragma once

#include "core/item_data.h"
#include "core/ui_label.h"
#include "engine/core/behaviour.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"

namespace game {

class StoreItemsValuse : public engine::Behaviour {
 public:
  UiLabel itemName{true};
  UiLabel itemPrice{true};
  UiLabel itemQuantaity{true};
  UiLabel totalPrice{true};
  UiLabel quantaityText{true};
  UiLabel reqLevelText{true};
  engine::Ref<engine::Image> itemImage;
  UiPanel lockImage;
  engine::Ref<engine::Button> minusButton;
  engine::Ref<engine::Button> plusButton;
  engine::Ref<engine::Button> addToCartButton;
  int selectedUnits = 1;
  int indexInParentList = 0;
  int reqLevel = 0;
  ItemData itemProps;
  engine::Ref<engine::GameObject> cartItemBar;
  // The button's label, child 0 of the button.
  std::string buttonLabel;

  void ReadFields(engine::FieldReader& f) override;
  void Awake() override;

  void SetItemUI(const ItemData& item);
  void UpdateItemUI();
  void IncrementQuantity();
  void DecrementQuantity();
  void OnAddToCartBtnPress();
  engine::GameObject* GetAddToCartButton() const { return addToCartButton ? addToCartButton->gameObject() : nullptr; }

 private:
  void ShowUnits();
  void SetButtonLabel();
  void SetLock();
  // The card's row in the cart while it is live (not removed, not hidden).
  engine::GameObject* LiveCartRow() const;
};

}  // namespace game
