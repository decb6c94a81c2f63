// The shop's item card: filling it, + and −, its lock and its buy or add-to-cart button.
#include "ui/store_items_valuse.h"

#include <climits>

#include "core/game_manager.h"
#include "core/player_data_manager.h"
#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "ui/cart_item_values.h"
#include "ui/game_tutorial_manager.h"
#include "ui/hud_shop.h"

namespace game {
// Runs one shop card. SetItemUI fills it and has to come before the card is used, since the unit
// buttons, the lock and the main button work from the item copy and level it stores. A press on
// the main button buys at once in hand mode; otherwise it raises the cart total first, then
// updates the card's cart row or makes one. UpdateItemUI refreshes just the label and the lock,
// for a changed delivery mode or player level.
REGISTER_COMPONENT(StoreItemsValuse);

namespace {
bool InHandMode() { return GameManager::instance && GameManager::instance->selectedDeliveryMode != 0; }

// Finds the level the item's sub-category asks for, using the two ids as list indexes. A missing
// manager or an id outside its list gives 0, which shows no lock to a player of level 0 or above.
int SubCategoryReqLevel(const ItemData& item) {
  const GameManager* manager = GameManager::instance;
  if (!manager || item.mainCatID < 0 || static_cast<size_t>(item.mainCatID) >= manager->categoriesUIData.size())
    return 0;
  const auto& subs = manager->categoriesUIData[static_cast<size_t>(item.mainCatID)].subCategoriesUIData;
  if (item.subCatID < 0 || static_cast<size_t>(item.subCatID) >= subs.size()) return 0;
  return subs[static_cast<size_t>(item.subCatID)].reqLevel;
}

std::string Cash(long long amount) { return "$ " + std::to_string(amount); }
}  // namespace

void StoreItemsValuse::ReadFields(engine::FieldReader& f) {
  f("itemName", itemName)("itemPrice", itemPrice)("itemQuantaity", itemQuantaity)("totalPrice", totalPrice);
  f("quantaityText", quantaityText)("reqLevelText", reqLevelText)("itemImage", itemImage)("lockImage", lockImage);
  f("minusButton", minusButton)("plusButton", plusButton)("addToCartButton", addToCartButton);
  f("indexInParentList", indexInParentList);
}

void StoreItemsValuse::Awake() {
  if (minusButton) minusButton->onClick.Subscribe(this, [this] { DecrementQuantity(); });
  if (plusButton) plusButton->onClick.Subscribe(this, [this] { IncrementQuantity(); });
}

void StoreItemsValuse::SetItemUI(const ItemData& item) {
  itemProps = item;
  itemName.SetText(item.itemName);
  itemPrice.SetText("$" + std::to_string(item.itemPrice));
  if (itemImage) itemImage->sprite = item.itemSprite;
  quantaityText.SetText(std::to_string(item.itemquantity));
  selectedUnits = 1;
  ShowUnits();
  if (addToCartButton) {
    // The same card can be filled again, so the earlier handler is taken off first; otherwise one
    // press would run OnAddToCartBtnPress once for each fill.
    addToCartButton->onClick.Unsubscribe(this);
    addToCartButton->onClick.Subscribe(this, [this] { OnAddToCartBtnPress(); });
  }
  SetButtonLabel();
  reqLevel = SubCategoryReqLevel(item);
  // Has to follow the assignment of reqLevel, or the card would show the lock of the item it held
  // before.
  SetLock();
  reqLevelText.SetText("Unlock At Level " + std::to_string(reqLevel));
}

void StoreItemsValuse::UpdateItemUI() {
  SetButtonLabel();
  SetLock();
}

void StoreItemsValuse::SetButtonLabel() {
  buttonLabel = InHandMode() ? "Buy" : "Add To Cart";
  if (!addToCartButton || addToCartButton->transform()->childCount() == 0) return;
  if (auto* label = addToCartButton->transform()->GetChild(0)->gameObject()->GetComponent<engine::Text>())
    label->text = buttonLabel;
}

void StoreItemsValuse::SetLock() {
  const PlayerData* player = CurrentPlayer();
  // Without a current player no lock is shown. With a required level of 5, a player at level 4
  // sees the lock and one at level 5 does not.
  lockImage.SetShown(player && player->playerLevel < reqLevel);
}

void StoreItemsValuse::IncrementQuantity() {
  // Units stay where units x price is still a cash amount.
  const long long next = static_cast<long long>(selectedUnits) + 1;
  // At a price of 1000000 the limit is 2147 units, because 2148 would make 2148000000, above
  // INT_MAX (2147483647). Taking the price as at least 1 keeps the count of a free item within
  // int. At the limit a press changes nothing.
  if (next * std::max(itemProps.itemPrice, 1) <= INT_MAX) selectedUnits = static_cast<int>(next);
  ShowUnits();
}

void StoreItemsValuse::DecrementQuantity() {
  if (selectedUnits > 1) --selectedUnits;
  ShowUnits();
}

void StoreItemsValuse::ShowUnits() {
  itemQuantaity.SetText(std::to_string(selectedUnits));
  totalPrice.SetText(Cash(static_cast<long long>(selectedUnits) * itemProps.itemPrice));
}

engine::GameObject* StoreItemsValuse::LiveCartRow() const {
  engine::GameObject* row = cartItemBar.get();
  return row && !row->IsDestroyPending() && row->activeSelf() ? row : nullptr;
}

void StoreItemsValuse::OnAddToCartBtnPress() {
  const std::string category = CategoryFolderName(static_cast<CategoryName>(itemProps.mainCatID));
  if (GameTutorialManager::instance)
    GameTutorialManager::instance->OnActionBtnPressed(category + "_" + std::to_string(itemProps.subCatID) + "_" +
                                                      std::to_string(indexInParentList));
  HudShop* ui = HudShop::instance;
  if (!ui) return;
  if (InHandMode()) {
    ui->OnPurchaseItem(itemProps);
    return;
  }
  // Comes before the row work, so a refused total leaves the rows as they were.
  if (!ui->AddToCartTotal(itemProps.itemPrice, selectedUnits)) return;
  if (engine::GameObject* row = LiveCartRow()) {
    if (auto* values = row->GetComponent<CartItemValues>()) values->UpdateCartItemData(selectedUnits);
    row->SetActive(true);
  } else {
    ui->AdjustParentHeight(1);
    engine::Transform* list = ui->parentItemUnitPriceBar ? ui->parentItemUnitPriceBar->transform() : nullptr;
    engine::GameObject* made =
        ui->itemPriceUnitBar ? engine::Instantiate(ui->itemPriceUnitBar.name, list) : nullptr;
    // Keeping the row lets the next press update it instead of adding a second one. Once it is
    // removed or hidden, LiveCartRow gives null and a new row is made.
    cartItemBar = made;
    if (auto* values = made ? made->GetComponent<CartItemValues>() : nullptr)
      values->SetCartItemData(itemProps, selectedUnits);
  }
  ui->ShowCartTotal();
}

}  // namespace game
