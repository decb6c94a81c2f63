// The office computer's shop: building it from the catalog, category and sub-category selection,
// card grid sizing, the delivery-mode layout, the cart and both ways of buying.
#include <algorithm>
#include <climits>
#include <cmath>

#include "core/game_events.h"
#include "core/game_manager.h"
#include "core/player_data_manager.h"
#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/scene_loader.h"
#include "engine/ui/text.h"
#include "premises/box_manager.h"
#include "ui/cart_item_values.h"
#include "ui/game_tutorial_manager.h"
#include "ui/hud_shop.h"
#include "ui/panel_building.h"
#include "ui/store_items_valuse.h"
#include "ui/ui_controller.h"

namespace game {

namespace {
// Builds the shop once from the catalog, spread over several frames, into a map from category to
// its button, its panel and its sub-categories' buttons and card panels. Selection works on that
// map through two shared values, the current category and sub-category, and each change hides the
// old panels before showing the new ones. RefreshShownStore redraws locks and cards without
// changing the selection. The cart keeps its running total apart from its rows, and button lookups
// by string ids walk the same map.
constexpr float kButtonGap = 5;
constexpr float kFirstSubCategoryY = -10;

// The authored display data; lists shorter than the catalog give none.
const CategoryUIData* CategoryDisplay(size_t category) {
  const GameManager* gm = GameManager::instance;
  return gm && category < gm->categoriesUIData.size() ? &gm->categoriesUIData[category] : nullptr;
}
const SubCategoryUIData* SubCategoryDisplay(CategoryName category, int subCatId) {
  // The enum value itself is the index into the display list, so the list must follow the enum's
  // order.
  const CategoryUIData* display = CategoryDisplay(static_cast<size_t>(category));
  // A negative id has to be caught before the cast, which would turn it into a huge index.
  if (!display || subCatId < 0 || static_cast<size_t>(subCatId) >= display->subCategoriesUIData.size()) return nullptr;
  return &display->subCategoriesUIData[static_cast<size_t>(subCatId)];
}

int PlayerLevel() {
  const PlayerData* player = CurrentPlayer();
  // With no player the level is 0, so anything that requires level 1 or more shows as locked.
  return player ? player->playerLevel : 0;
}

// Delivery mode 0 means boxes. A missing GameManager also gives false and so leads to the box
// layout.
bool InHandMode() { return GameManager::instance && GameManager::instance->selectedDeliveryMode != 0; }

// The cart row template's authored height.
float RowHeight(const engine::TemplateRef& row) {
  // Reads the template's JSON, so no row has to be instantiated just to measure it. The first
  // RectTransform with a sizeDelta decides; a missing template or component gives 0.
  const nlohmann::json* data = row ? engine::Engine::Get().templates().Get(row.name) : nullptr;
  if (!data || !data->contains("components")) return 0;
  for (const auto& c : (*data)["components"])
    if (c.value("type", "") == "RectTransform" && c.contains("sizeDelta")) return c["sizeDelta"][1].get<float>();
  return 0;
}
}  // namespace

void HudShop::ReadFields(engine::FieldReader& f) {
  f("storeCatBtnsContent", storeCatBtnsContent)("storeCatBtnPrefab", storeCatBtnPrefab);
  f("storeSubCatsPrefab", storeSubCatsPrefab)("storeSubCatsParent", storeSubCatsParent);
  f("storeCartPanel", storeCartPanel)("storeSubCatBtnPrefab", storeSubCatBtnPrefab);
  f("storeSubCatScrollPrefab", storeSubCatScrollPrefab)("storeItemPrefab", storeItemPrefab);
  f("parentItemUnitPriceBar", parentItemUnitPriceBar)("itemPriceUnitBar", itemPriceUnitBar);
  f("totalBillPriceText", totalBillPriceText)("boxmanager", boxmanager);
}

engine::Routine HudShop::SetGameStorePanel() {
  GameManager* gm = GameManager::instance;
  if (isStoreBuilt || !gm) co_return;
  // Set before the first co_await, so a second start during the build returns at once instead of
  // creating the buttons twice.
  isStoreBuilt = true;
  float x = 0;
  size_t categoryCounter = 0;
  for (auto& [category, itemCategory] : gm->itemCategories) {
    CategoryPanel panel;
    const std::string categoryName = CategoryFolderName(category);
    engine::GameObject* button = engine::Instantiate(storeCatBtnPrefab.name, storeCatBtnsContent ? storeCatBtnsContent->transform() : nullptr);
    if (auto* rt = button ? engine::RectTransform::Of(*button) : nullptr) {
      rt->anchoredPosition = {x, 0};
      // Each button starts where the last one ended plus the gap: widths of 100 give x = 0 and
      // 105, and the 210 left after two buttons becomes the content's width.
      x += rt->size().x + kButtonGap;
    }
    // The click handler outlives this loop, so it captures its own copy of the key.
    const CategoryName selected = category;
    OnClick(button, &hub, [this, selected] { StoreCategorySelected(selected); });
    const CategoryUIData* display = CategoryDisplay(categoryCounter);
    SetChildLabel(button, 0, display ? display->catName : categoryName);
    if (button) button->name = categoryName;

    engine::GameObject* categoryPanel =
        engine::Instantiate(storeSubCatsPrefab.name, storeSubCatsParent ? storeSubCatsParent->transform() : nullptr);
    if (categoryPanel) {
      categoryPanel->name = categoryName + "_Panel";
      categoryPanel->SetActive(false);
    }
    panel.panelRefs = {button, categoryPanel};

    std::vector<ItemSubCategories*> subCategories;
    // Sorting pointers leaves the catalog's own order alone. They are used across the frame waits
    // below, so catalog entries must not be removed while the build runs.
    for (auto& entry : itemCategory.subCategories) subCategories.push_back(&entry.second);
    std::stable_sort(subCategories.begin(), subCategories.end(),
                     [](const ItemSubCategories* a, const ItemSubCategories* b) { return a->reqLevel < b->reqLevel; });
    float y = kFirstSubCategoryY;
    // Waiting here and after each sub-category keeps the whole shop from being instantiated in a
    // single frame.
    co_await engine::NextFrame{};

    // These paths go by child index, so reordering children in the panel template breaks them. The
    // same holds for the lock at {1} and the card grid at {0, 0}.
    engine::Transform* list = ChildPath(categoryPanel, {0, 0, 0, 0});
    engine::Transform* subPanels = ChildPath(categoryPanel, {1});
    for (ItemSubCategories* sub : subCategories) {
      const SubCategoryUIData* subDisplay = SubCategoryDisplay(category, sub->subCatId);
      const std::string subName = subDisplay ? subDisplay->subName : std::to_string(sub->subCatId);
      engine::GameObject* subButton = engine::Instantiate(storeSubCatBtnPrefab.name, list);
      if (auto* rt = subButton ? engine::RectTransform::Of(*subButton) : nullptr) {
        rt->anchoredPosition = {0, y};
        // y runs downward from -10: buttons 50 high sit at -10 and -65, and the final -120 gives
        // the list a height of 120.
        y -= rt->size().y + kButtonGap;
      }
      const int subCatId = sub->subCatId;
      OnClick(subButton, &hub, [this, subCatId] { StoreSubCategorySelected(subCatId); });
      SetChildLabel(subButton, 0, subName);
      // With a required level of 5 the lock shows at level 4 and is gone at level 5. Missing
      // display data counts as level 0, which shows no lock for levels from 0 up.
      if (engine::Transform* lock = ChildPath(subButton, {1}))
        lock->gameObject()->SetActive(PlayerLevel() < (subDisplay ? subDisplay->reqLevel : 0));
      if (subButton) subButton->name = subName;

      engine::GameObject* cards = engine::Instantiate(storeSubCatScrollPrefab.name, subPanels);
      if (cards) {
        cards->name = subName + "_Panel";
        cards->SetActive(false);
      }
      engine::Transform* grid = ChildPath(cards, {0, 0});
      std::vector<ItemData*> items;
      for (ItemData& item : sub->items) items.push_back(&item);
      // Cheapest first. FetchStoreDynamicBtns picks cards by their position in this grid, so
      // another order would change which card an index returns.
      std::stable_sort(items.begin(), items.end(),
                       [](const ItemData* a, const ItemData* b) { return a->itemPrice < b->itemPrice; });
      for (ItemData* item : items) {
        engine::GameObject* card = engine::Instantiate(storeItemPrefab.name, grid);
        item->uiItemObject = card;
        if (auto* values = card ? card->GetComponent<StoreItemsValuse>() : nullptr) values->SetItemUI(*item);
      }
      panel.subPanelRefs.emplace(subCatId, StorePanelReference{subButton, cards});
      co_await engine::NextFrame{};
    }
    if (auto* rt = list ? engine::RectTransform::Of(*list->gameObject()) : nullptr)
      rt->SetSizeWithCurrentAnchors(1, std::fabs(y));
    // A category enters the map only once it is complete. Until then, selecting it records the
    // choice but finds no panel to show.
    categoryPanels[category] = std::move(panel);
    ++categoryCounter;
  }
  if (storeCatBtnsContent) storeCatBtnsContent->SetSizeWithCurrentAnchors(0, std::fabs(x));
  // This call returns early if Products is already the current category, without choosing a
  // sub-category, so the next line asks for number 0 itself.
  StoreCategorySelected(CategoryName::Products);
  StoreSubCategorySelected(0);
}

CategoryPanel* HudShop::CurrentCategoryPanel() {
  auto it = categoryPanels.find(currentCategory);
  return it == categoryPanels.end() ? nullptr : &it->second;
}

StorePanelReference* HudShop::SubPanelRef(CategoryName category, int subCatId) {
  auto it = categoryPanels.find(category);
  if (it == categoryPanels.end()) return nullptr;
  auto sub = it->second.subPanelRefs.find(subCatId);
  return sub == it->second.subPanelRefs.end() ? nullptr : &sub->second;
}

void HudShop::StoreCategorySelected(CategoryName category) {
  // The panel check matters during the build: a category chosen before its panel existed can be
  // selected again once it does.
  if (category == currentCategory && categoryPanels.count(category)) return;
  if (CategoryPanel* current = CurrentCategoryPanel()) {
    SetClickable(current->panelRefs.storeBtn.get(), true);
    SetShown(current->panelRefs.storePanel.get(), false);
    // The old sub-category is looked up with the current values, so this must happen before they
    // are overwritten below.
    if (StorePanelReference* sub = SubPanelRef(currentCategory, currentSubCatId)) {
      SetShown(sub->storePanel.get(), false);
      SetClickable(sub->storeBtn.get(), true);
    }
  }
  currentCategory = category;
  // Cleared so that the closing StoreSubCategorySelected(0) does not take 0 for already open when
  // the old category was also on 0.
  currentSubCatId = -1;
  if (CategoryPanel* next = CurrentCategoryPanel()) {
    SetClickable(next->panelRefs.storeBtn.get(), false);
    SetShown(next->panelRefs.storePanel.get(), true);
  }
  RefreshStoreSubCategoryLocks();
  StoreSubCategorySelected(0);
}

// Covers only the current category; another one gets its locks updated when it is selected.
void HudShop::RefreshStoreSubCategoryLocks() {
  CategoryPanel* panel = CurrentCategoryPanel();
  if (!panel) return;
  for (auto& [subCatId, ref] : panel->subPanelRefs) {
    const SubCategoryUIData* display = SubCategoryDisplay(currentCategory, subCatId);
    if (engine::Transform* lock = ChildPath(ref.storeBtn.get(), {1}))
      lock->gameObject()->SetActive(PlayerLevel() < (display ? display->reqLevel : 0));
  }
}

// Works on the selection as it stands, which the select methods cannot do because they return
// early for what is already open.
void HudShop::RefreshShownStore() {
  RefreshStoreSubCategoryLocks();
  for (StoreItemsValuse* card : ShownCards()) card->UpdateItemUI();
}

void HudShop::StoreSubCategorySelected(int subCatId) {
  // Reported before the early return, so pressing the sub-category that is already open still
  // counts for the tutorial.
  if (GameTutorialManager::instance)
    GameTutorialManager::instance->OnActionBtnPressed(std::string(CategoryFolderName(currentCategory)) + "_" +
                                                      std::to_string(subCatId));
  if (subCatId == currentSubCatId) return;
  if (StorePanelReference* current = SubPanelRef(currentCategory, currentSubCatId)) {
    SetClickable(current->storeBtn.get(), true);
    SetShown(current->storePanel.get(), false);
  }
  if (StorePanelReference* next = SubPanelRef(currentCategory, subCatId)) {
    SetClickable(next->storeBtn.get(), false);
    SetShown(next->storePanel.get(), true);
    engine::Transform* grid = ChildPath(next->storePanel.get(), {0, 0});
    if (grid) {
      // Cards of hidden panels are not refreshed on a level change, so they catch up here as their
      // panel opens.
      for (auto* card : grid->gameObject()->GetComponentsInChildren<StoreItemsValuse>(true)) card->UpdateItemUI();
      if (auto* layout = grid->gameObject()->GetComponent<engine::GridLayoutGroup>())
        hub.StartRoutine(UpdateItemsScrollerPanel(layout));
    }
  }
  // Stored even when no such panel exists; later lookups with this id then find nothing to hide.
  currentSubCatId = subCatId;
}

std::vector<StoreItemsValuse*> HudShop::ShownCards() const {
  auto it = categoryPanels.find(currentCategory);
  if (it == categoryPanels.end()) return {};
  auto sub = it->second.subPanelRefs.find(currentSubCatId);
  if (sub == it->second.subPanelRefs.end() || !sub->second.storePanel) return {};
  return sub->second.storePanel->GetComponentsInChildren<StoreItemsValuse>(true);
}

engine::Routine HudShop::UpdateItemsScrollerPanel(engine::Ref<engine::GridLayoutGroup> grid) {
  // The game:: qualifier picks the free function; the bare name would find this method and make it
  // await itself.
  co_await game::UpdateItemsScrollerPanel(grid);
}

void HudShop::UpdateStoreCartPanelVisibility() {
  const bool boxMode = !InHandMode();
  storeCartPanel.SetShown(boxMode);
  if (!storeSubCatsParent) return;
  // With stretched anchors and a centred pivot, an offset of half the width change holds the left
  // edge still: -400 with -200 frees 400 on the right for the cart, and -100 with -50 frees 100.
  storeSubCatsParent->sizeDelta = boxMode ? engine::Vec2{-400, -160} : engine::Vec2{-100, -160};
  storeSubCatsParent->anchoredPosition = boxMode ? engine::Vec2{-200, 0} : engine::Vec2{-50, 0};
}

// Takes the change in rows, not their total: with 3 rows present, 1 gives the height of 4 rows and
// -1 that of 2. The value 0 is the cleared cart and gives height 0 whatever children are still
// counted.
void HudShop::AdjustParentHeight(int rows) {
  if (!parentItemUnitPriceBar) return;
  auto* rt = engine::RectTransform::Of(*parentItemUnitPriceBar->gameObject());
  if (!rt) return;
  const int present = rt->transform()->childCount();
  const float rowStep = RowHeight(itemPriceUnitBar) + parentItemUnitPriceBar->spacing;
  rt->SetSizeWithCurrentAnchors(1, rows == 0 ? 0 : static_cast<float>(std::max(0, rows + present)) * rowStep);
}

bool HudShop::AddToCartTotal(int price, int units) {
  // Multiplied as long long, since price times units can exceed an int. With a total of
  // 2147483000, adding 600 still fits under INT_MAX, while adding 700 is refused and leaves the
  // total unchanged.
  const long long added = static_cast<long long>(price) * units;
  if (added < 0 || totalBill + added > INT_MAX) {
    hub.DisplayInstructions("Cart Is Full!");
    return false;
  }
  totalBill += static_cast<int>(added);
  return true;
}

void HudShop::RemoveFromCartTotal(int price, int units) {
  const long long removed = static_cast<long long>(price) * units;
  // Stops at zero: taking 2 units at 200 from a total of 300 leaves 0, not -100. The label changes
  // only when ShowCartTotal runs.
  totalBill = static_cast<int>(std::max(0LL, totalBill - removed));
}

void HudShop::ShowCartTotal() { totalBillPriceText.SetText("$ " + std::to_string(totalBill)); }

void HudShop::OnPressRemoveAllItems() {
  if (parentItemUnitPriceBar)
    for (engine::Transform* row : parentItemUnitPriceBar->transform()->children()) engine::Destroy(row->gameObject());
  totalBill = 0;
  totalBillPriceText.SetText("$ 0");
  AdjustParentHeight(0);
  LogEvent("ItemsCleared");
}

// Resolves a path of one to three ids: category, sub-category number, card position. It returns
// the category button, the sub-category button or the card's add-to-cart button, and null as soon
// as an id does not resolve. Ids after the third are ignored.
engine::GameObject* HudShop::FetchStoreDynamicBtns(const std::vector<std::string>& ids) {
  if (ids.empty()) return nullptr;
  const CategoryName category = ids[0] == "Bank" ? CategoryName::Bank : CategoryName::Products;
  if (ids[0] != "Bank" && ids[0] != "Products") return nullptr;
  auto panel = categoryPanels.find(category);
  if (panel == categoryPanels.end()) return nullptr;
  if (ids.size() == 1) {
    engine::GameObject* button = panel->second.panelRefs.storeBtn.get();
    auto* rt = button ? engine::RectTransform::Of(*button) : nullptr;
    // Scrolls a far button into view: at x = 1200 the content moves to -450, which puts the button
    // at 750. Buttons within 1000 leave the scroll as it is.
    if (rt && std::fabs(rt->anchoredPosition[0]) > 1000 && storeCatBtnsContent)
      storeCatBtnsContent->anchoredPosition.Set(0, -(std::fabs(rt->anchoredPosition[0]) - 750));
    return button;
  }
  int subCatId = 0;
  try {
    size_t used = 0;
    subCatId = std::stoi(ids[1], &used);
    // stoi stops at the first character that is not a digit, so "2a" would pass as 2 without this
    // check. Text with no number, or one too large, throws and ends in the catch.
    if (used != ids[1].size()) return nullptr;
  } catch (...) {
    return nullptr;
  }
  auto sub = panel->second.subPanelRefs.find(subCatId);
  if (sub == panel->second.subPanelRefs.end()) return nullptr;
  if (ids.size() == 2) {
    engine::GameObject* button = sub->second.storeBtn.get();
    auto* rt = button ? engine::RectTransform::Of(*button) : nullptr;
    engine::Transform* list = button ? button->transform().parent() : nullptr;
    if (rt && list) {
      // Leaves 30 units above the button: at y = -340 the list scrolls to 310. Lists of five or
      // fewer children, or distances up to 200, are not scrolled.
      const float d = std::fabs(rt->anchoredPosition[1]) - 30;
      if (d > 200 && list->childCount() > 5)
        if (auto* content = engine::RectTransform::Of(*list->gameObject())) content->anchoredPosition.Set(1, d);
    }
    return button;
  }
  int index = 0;
  try {
    size_t used = 0;
    index = std::stoi(ids[2], &used);
    if (used != ids[2].size()) return nullptr;
  } catch (...) {
    return nullptr;
  }
  engine::Transform* grid = ChildPath(sub->second.storePanel.get(), {0, 0});
  // The position counts the grid's children, which the build added in rising price order, so 0 is
  // the first card made. Unlike the two button cases, nothing is scrolled here.
  if (!grid || index < 0 || index >= grid->childCount()) return nullptr;
  auto* card = grid->GetChild(index)->gameObject()->GetComponent<StoreItemsValuse>();
  return card ? card->GetAddToCartButton() : nullptr;
}

}  // namespace game
