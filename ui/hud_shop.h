// HudShop: the office computer's shop: its categories, sub-categories and item cards, the cart with
// its rows and total, and the purchases (the cart by box delivery, one item straight into the hand).
#pragma once
#include <map>
#include <string>
#include <vector>

#include "core/item_data.h"
#include "core/ui_label.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "ui/category_panel.h"
#include "ui/hud_part.h"

namespace game {

class BoxManager;
class StoreItemsValuse;

class HudShop : public HudPart<HudShop> {
 public:
  using HudPart::HudPart;

  // The category buttons, the sub-category panels, the item cards and the cart's rows.
  engine::Ref<engine::RectTransform> storeCatBtnsContent;
  engine::TemplateRef storeCatBtnPrefab;
  engine::TemplateRef storeSubCatsPrefab;
  engine::Ref<engine::RectTransform> storeSubCatsParent;
  UiPanel storeCartPanel;
  engine::TemplateRef storeSubCatBtnPrefab;
  engine::TemplateRef storeSubCatScrollPrefab;
  engine::TemplateRef storeItemPrefab;
  engine::Ref<engine::VerticalLayoutGroup> parentItemUnitPriceBar;
  engine::TemplateRef itemPriceUnitBar;
  UiLabel totalBillPriceText{true};
  engine::Ref<BoxManager> boxmanager;
  std::map<CategoryName, CategoryPanel> categoryPanels;
  CategoryName currentCategory = CategoryName::Bank;
  int currentSubCatId = -1;
  // The cart's total: the sum of price x units over its rows.
  int totalBill = 0;
  bool isStoreBuilt = false;

  void ReadFields(engine::FieldReader& f);

  // Builds the shop once, at the HUD's set-up.
  engine::Routine SetGameStorePanel();
  void StoreCategorySelected(CategoryName category);
  void StoreSubCategorySelected(int subCatId);
  engine::Routine UpdateItemsScrollerPanel(engine::Ref<engine::GridLayoutGroup> grid);
  void UpdateStoreCartPanelVisibility();
  void AdjustParentHeight(int rows);
  void OnPressRemoveAllItems();
  void OnPressBuyItems();
  void OnPurchaseItem(const ItemData& item);
  engine::GameObject* FetchStoreDynamicBtns(const std::vector<std::string>& ids);
  // Adds units x price to the cart total; false (nothing added) when the total would pass the
  // largest cash amount.
  bool AddToCartTotal(int price, int units);
  void RemoveFromCartTotal(int price, int units);
  void ShowCartTotal();
  // The cards of the shown sub-category.
  std::vector<StoreItemsValuse*> ShownCards() const;
  // Puts a catalog paint into the paint brush, which comes into the hand; false when there is none.
  bool LoadPaintIntoBrush(const ItemData& item);
  // The shown category's sub-category locks and the shown sub-category's cards, for the level now.
  void RefreshShownStore();

 private:
  void RefreshStoreSubCategoryLocks();
  void RequestInterstitial();
  // Whether an item bought into the hand has a template to build it from (logged when not).
  static bool CanBuildBoughtItem(const ItemData& item);
  // False when nothing could be built, so nothing is paid.
  bool SpawnBoughtItem(const ItemData& item);
  CategoryPanel* CurrentCategoryPanel();
  StorePanelReference* SubPanelRef(CategoryName category, int subCatId);
};

}  // namespace game
