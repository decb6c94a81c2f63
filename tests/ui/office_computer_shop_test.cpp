// The office computer's shop in the real game scene: the built store, cards, the cart, ordering
// boxes, buying into the hand, level locks and card grid sizing.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "core/game_controller.h"
#include "core/game_manager.h"
#include "core/level_manager.h"
#include "core/player_data_manager.h"
#include "engine/core/engine.h"
#include "engine/core/script_runner.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "premises/items_saving_manager.h"
#include "support/game_scene_test.h"
#include "support/shop_catalog.h"
#include "ui/cart_item_values.h"
#include "ui/game_tutorial_manager.h"
#include "ui/store_items_valuse.h"
#include "ui/ui_controller.h"

using namespace game;
using testing_support::GameSceneTest;

namespace {

class ShopTest : public GameSceneTest {
 protected:
  // Boots into play; `beforeGame` runs once the catalog has loaded, before the game scene starts.
  void Start(const std::function<void()>& beforeGame = {}) {
    BootMenu();
    if (beforeGame) beforeGame();
    EnterGame();
    StepUntilStarted();
    GameTutorialManager::instance->isTutorialComplete = true;
  }
  UIController& Ui() { return *UIController::instance; }
  PlayerData& Player() { return *CurrentPlayer(); }
  std::vector<std::string>& Events() { return GameManager::instance->sentEvents; }
  std::vector<std::string> EventsSince(size_t mark) {
    return {Events().begin() + static_cast<long>(mark), Events().end()};
  }

  engine::Transform* Grid(CategoryName category, int sub) {
    StorePanelReference& ref = Ui().shop.categoryPanels.at(category).subPanelRefs.at(sub);
    return ref.storePanel->transform().GetChild(0)->GetChild(0);
  }
  StoreItemsValuse* Card(CategoryName category, int sub, int index) {
    return Grid(category, sub)->GetChild(index)->gameObject()->GetComponent<StoreItemsValuse>();
  }
  std::vector<std::string> Names(engine::Transform* parent) {
    std::vector<std::string> names;
    for (engine::Transform* child : parent->children()) names.push_back(child->gameObject()->name);
    return names;
  }
  std::vector<CartItemValues*> Rows() {
    std::vector<CartItemValues*> rows;
    for (engine::Transform* row : Ui().shop.parentItemUnitPriceBar->transform()->children())
      if (!row->gameObject()->IsDestroyPending()) rows.push_back(row->gameObject()->GetComponent<CartItemValues>());
    return rows;
  }
  // Opens the office computer on the store tab showing that sub-category, as the player would.
  void Show(CategoryName category, int sub) {
    Ui().OnPressPC();
    Ui().OnPcTabPressed(1);
    Ui().StoreCategorySelected(category);
    Ui().StoreSubCategorySelected(sub);
    Step(3);  // the grid lays its cards out over frames; until then they lie on top of each other
  }
  // What a label draws: its text while it is on screen, else nothing.
  static std::string Drawn(const UiLabel& label) {
    if (!label.label || !label.label->gameObject()->activeInHierarchy()) return "";
    return label.label->text.get();
  }
  void Press(engine::Button* button) { ASSERT_TRUE(FingerPress(*button)) << button->gameObject()->name; }
};

TEST_F(ShopTest, BuildsCategoriesThenSubCategoriesByLevelAndCardsByPriceKeepingCatalogOrderOnTies) {
  Start([] {
    auto items = testing_support::ShopItems();
    items.push_back({CategoryName::Bank, 3, 3, "Plain Stool", 400, 1, ""});  // the same price as Waiting Chairs
    testing_support::InstallShopCatalog(items);
  });
  ASSERT_TRUE(Ui().shop.isStoreBuilt);
  EXPECT_EQ(Names(Ui().shop.storeCatBtnsContent->transform()), (std::vector<std::string>{"Products", "Bank"}));
  engine::GameObject* bankPanel = Ui().shop.categoryPanels.at(CategoryName::Bank).panelRefs.storePanel.get();
  EXPECT_EQ(bankPanel->name, "Bank_Panel");
  engine::Transform* list = bankPanel->transform().Find("SubCategoryColumn/Scroll/Viewport/List");
  EXPECT_EQ(Names(list), (std::vector<std::string>{"Floor Paint", "Wall Paint", "Chairs", "Machines", "Tiles", "Decor"}))
      << "levels 1, 1, 1, 1, 2, 4 in a stable order";
  std::vector<std::string> chairs;
  std::vector<int> prices;
  for (engine::Transform* card : Grid(CategoryName::Bank, 3)->children()) {
    chairs.push_back(card->gameObject()->GetComponent<StoreItemsValuse>()->itemProps.itemName);
    prices.push_back(card->gameObject()->GetComponent<StoreItemsValuse>()->itemProps.itemPrice);
  }
  EXPECT_EQ(chairs, (std::vector<std::string>{"Waiting Chairs", "Plain Stool", "Sofa Bench", "Luxury Chair"}));
  // Level 1: the level-2 tiles and level-4 decor are locked, on their buttons and their cards.
  auto locked = [&](const char* name) { return list->Find(std::string(name) + "/Lock")->gameObject()->activeSelf(); };
  EXPECT_FALSE(locked("Chairs"));
  EXPECT_TRUE(locked("Tiles"));
  EXPECT_TRUE(locked("Decor"));
  StoreItemsValuse* tiles = Card(CategoryName::Bank, 2, 0);
  EXPECT_TRUE(tiles->lockImage.shown);
  EXPECT_EQ(tiles->reqLevelText.text, "Unlock At Level 2");
  // The build ends on Products and its sub-category 0.
  EXPECT_EQ(Ui().shop.currentCategory, CategoryName::Products);
  EXPECT_EQ(Ui().shop.currentSubCatId, 0);
  EXPECT_TRUE(Ui().shop.categoryPanels.at(CategoryName::Products).panelRefs.storePanel->activeSelf());
  EXPECT_FALSE(bankPanel->activeSelf());

  // A level-up with the panel closed refreshes the shown category's locks and cards.
  Ui().StoreCategorySelected(CategoryName::Bank);
  Player().playerLevel = 2;
  Ui().OnUpdateLevel();
  EXPECT_FALSE(locked("Tiles"));
  EXPECT_TRUE(locked("Decor"));
}

TEST_F(ShopTest, CardUnitsStayAtLeastOneAndShowTheirTotal) {
  Start([] { testing_support::InstallShopCatalog(); });
  Show(CategoryName::Bank, 3);
  StoreItemsValuse* card = Card(CategoryName::Bank, 3, 0);  // Waiting Chairs, 400
  EXPECT_EQ(card->selectedUnits, 1);
  EXPECT_EQ(card->totalPrice.text, "$ 400");
  EXPECT_EQ(card->itemPrice.text, "$400");
  EXPECT_EQ(card->buttonLabel, "Add To Cart");
  Press(card->minusButton.get());
  EXPECT_EQ(card->selectedUnits, 1) << "- at one unit stays at one";
  Press(card->plusButton.get());
  Press(card->plusButton.get());
  EXPECT_EQ(card->itemQuantaity.text, "3");
  EXPECT_EQ(card->totalPrice.text, "$ 1200");
  Press(card->minusButton.get());
  EXPECT_EQ(card->totalPrice.text, "$ 800");
}

TEST_F(ShopTest, AddingACardTwiceMakesOneRowAndRemovingItNeverLeavesTheTotalBelowZero) {
  Start([] { testing_support::InstallShopCatalog(); });
  StoreItemsValuse* chairs = Card(CategoryName::Bank, 3, 0);  // 400
  StoreItemsValuse* atm = Card(CategoryName::Bank, 4, 1);     // ATM Machine, 1500, after the cheaper ticket machine
  Show(CategoryName::Bank, 3);
  Press(chairs->plusButton.get());
  Press(chairs->addToCartButton.get());  // 2 units
  Press(chairs->plusButton.get());
  Press(chairs->addToCartButton.get());  // 3 more
  ASSERT_EQ(Rows().size(), 1u);
  EXPECT_EQ(Rows()[0]->itemCount, 5);
  EXPECT_EQ(Rows()[0]->cartItemPrice.text, "$ 2000");
  EXPECT_EQ(Ui().shop.totalBill, 2000);
  EXPECT_EQ(chairs->selectedUnits, 3) << "the card keeps its units";
  Show(CategoryName::Bank, 4);
  Press(atm->addToCartButton.get());
  EXPECT_EQ(Rows().size(), 2u);
  EXPECT_EQ(Ui().shop.totalBillPriceText.text, "$ 3500");
  const float rowsHeight = engine::RectTransform::Of(*Ui().shop.parentItemUnitPriceBar->gameObject())->size().y;
  EXPECT_EQ(rowsHeight, 2 * (36 + 4)) << "two rows of the row template's height and the list's spacing";

  Ui().shop.totalBill = 100;  // a total that no longer matches its rows is still never negative
  Press(Rows()[0]->removeButton.get());
  EXPECT_EQ(Ui().shop.totalBill, 0);
  Step();
  ASSERT_EQ(Rows().size(), 1u);
  // The removed row's card starts a new row.
  Show(CategoryName::Bank, 3);
  Press(chairs->addToCartButton.get());
  EXPECT_EQ(Rows().size(), 2u);
  EXPECT_EQ(Rows()[1]->itemCount, 3);
}

TEST_F(ShopTest, OrderingTheCartRecordsBoxesTakesTheCashAndSendsItsEventsInOrder) {
  Start([] { testing_support::InstallShopCatalog(); });
  const int cash = Player().playerCash;
  StoreItemsValuse* chairs = Card(CategoryName::Bank, 3, 0);  // 400
  StoreItemsValuse* atm = Card(CategoryName::Bank, 4, 1);     // 1500
  Show(CategoryName::Bank, 3);
  Press(chairs->plusButton.get());
  Press(chairs->addToCartButton.get());
  Show(CategoryName::Bank, 4);
  Press(atm->addToCartButton.get());
  const size_t boxesBefore = ItemsSavingManager::instance->saveData->savedItems.size();
  const size_t mark = Events().size();
  Press(engine::Engine::Get().Find("BuyCartButton")->GetComponent<engine::Button>());
  EXPECT_EQ(EventsSince(mark), (std::vector<std::string>{"ItemBuy_1_3_0", "ItemBuy_1_4_0", "CartItemOrdered", "ItemsCleared"}));
  EXPECT_EQ(Player().playerCash, cash - 2300);
  EXPECT_FALSE(Ui().officeComputer.pcClickPanel.shown);
  EXPECT_EQ(Ui().messages.instructionsText.text, "Order Placed!");
  EXPECT_EQ(Ui().shop.totalBillPriceText.text, "$ 0");
  EXPECT_EQ(Ui().shop.totalBill, 0);
  Step();
  EXPECT_TRUE(Rows().empty());
  const auto& records = ItemsSavingManager::instance->saveData->savedItems;
  ASSERT_EQ(records.size(), boxesBefore + 3) << "one boxed record per unit, at once";
  EXPECT_TRUE(std::all_of(records.end() - 3, records.end(), [](const auto& r) { return r->isInBox; }));
}

TEST_F(ShopTest, ACartAboveTheCashShowsTheNoCashPanelAndKeepsTheCart) {
  Start([] { testing_support::InstallShopCatalog(); });
  Player().playerCash = 1000;
  Show(CategoryName::Bank, 4);
  Press(Card(CategoryName::Bank, 4, 1)->addToCartButton.get());  // 1500
  const size_t mark = Events().size();
  Ui().OnPressBuyItems();
  EXPECT_EQ(EventsSince(mark), (std::vector<std::string>{"NoCashForCart"}));
  EXPECT_TRUE(Ui().messages.notEnoughCashPanel.shown);
  EXPECT_EQ(Player().playerCash, 1000);
  EXPECT_EQ(Rows().size(), 1u);
  EXPECT_EQ(Ui().shop.totalBill, 1500);
  Ui().OnPressRemoveAllItems();
  const size_t after = Events().size();
  Ui().OnPressBuyItems();
  EXPECT_EQ(Events().size(), after) << "an empty cart buys nothing";
}

TEST_F(ShopTest, CartTotalAndUnitsStayWithinTheCashRange) {
  Start([] {
    auto items = testing_support::ShopItems();
    items.push_back({CategoryName::Bank, 5, 1, "Golden Vault Door", INT_MAX / 2 + 1, 1, ""});
    testing_support::InstallShopCatalog(items);
  });
  StoreItemsValuse* door = nullptr;
  for (engine::Transform* c : Grid(CategoryName::Bank, 5)->children())
    if (c->gameObject()->GetComponent<StoreItemsValuse>()->itemProps.itemID == 1) door = c->gameObject()->GetComponent<StoreItemsValuse>();
  ASSERT_NE(door, nullptr);
  Player().playerLevel = 4;  // decor unlocks here: a locked card cannot be pressed
  Show(CategoryName::Bank, 5);
  Press(door->plusButton.get());
  EXPECT_EQ(door->selectedUnits, 1) << "two would not be a cash amount";
  Press(door->addToCartButton.get());
  const int total = Ui().shop.totalBill;
  EXPECT_EQ(total, INT_MAX / 2 + 1);
  Press(door->addToCartButton.get());
  EXPECT_EQ(Ui().shop.totalBill, total) << "a second one would pass the largest total";
  EXPECT_EQ(Rows()[0]->itemCount, 1);
}

TEST_F(ShopTest, InHandModeBuysAnObjectIntoTheHandAndRefusesPaintTheBrushCannotTakeBeforePaying) {
  Start([] { GameManager::instance->selectedDeliveryMode = 1; });
  UIController& ui = Ui();
  EXPECT_FALSE(ui.shop.storeCartPanel.shown);
  const ItemData* bench = GameManager::instance->GetItem(CategoryName::Bank, 3, 0);
  ASSERT_NE(bench, nullptr);
  StoreItemsValuse* card = static_cast<StoreItemsValuse*>(nullptr);
  for (engine::Transform* c : Grid(CategoryName::Bank, 3)->children())
    if (c->gameObject()->GetComponent<StoreItemsValuse>()->itemProps.itemID == 0) card = c->gameObject()->GetComponent<StoreItemsValuse>();
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->buttonLabel, "Buy");
  const int cash = Player().playerCash;
  const size_t records = ItemsSavingManager::instance->saveData->savedItems.size();
  Show(CategoryName::Bank, 3);
  Press(card->addToCartButton.get());
  EXPECT_EQ(Player().playerCash, cash - bench->itemPrice);
  ASSERT_TRUE(GameController::instance->currentPicketItem);
  EXPECT_EQ(ItemsSavingManager::instance->saveData->savedItems.size(), records + 1);
  EXPECT_EQ(Events().back(), "ItemInHand_1_3_0");

  // The scene's tool holder has no paint brush: paint is refused before anything is paid.
  const ItemData* paint = GameManager::instance->GetItem(CategoryName::Bank, 1, 0);
  ASSERT_NE(paint, nullptr);
  const int before = Player().playerCash;
  const size_t events = Events().size();
  ui.OnPurchaseItem(*paint);
  EXPECT_EQ(Player().playerCash, before);
  EXPECT_EQ(Events().size(), events);
}

// An item with nothing to build it from is refused before anything is paid, whether its template
// is unnamed or names none that exists.
TEST_F(ShopTest, InHandModeRefusesAnItemWithNoTemplateBeforePaying) {
  Start([] {
    GameManager::instance->selectedDeliveryMode = 1;
    testing_support::InstallShopCatalog();
  });
  struct Case {
    int sub, index;
    const char* item;
  };
  const Case cases[] = {{5, 0, "Potted Plant"}, {3, 0, "Waiting Chairs"}};  // no template; one that is not there
  Player().playerLevel = 4;  // decor unlocks here: a locked card cannot be pressed
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    Show(CategoryName::Bank, c.sub);
    StoreItemsValuse* card = Card(CategoryName::Bank, c.sub, c.index);
    ASSERT_EQ(card->itemProps.itemName, c.item);
    const int cash = Player().playerCash;
    const size_t records = ItemsSavingManager::instance->saveData->savedItems.size();
    const size_t events = Events().size();
    Press(card->addToCartButton.get());
    EXPECT_EQ(Player().playerCash, cash);
    EXPECT_EQ(GameController::instance->currentPicketItem.get(), nullptr);
    EXPECT_EQ(ItemsSavingManager::instance->saveData->savedItems.size(), records);
    EXPECT_EQ(Events().size(), events) << "no purchase event";
    EXPECT_EQ(Drawn(Ui().messages.instructionsText), "Item Not Available!");
  }
}

// A level-up while the computer was last left on another tab refreshed nothing in the store, and
// coming back to the store re-showed the same sub-category with its old locks.
TEST_F(ShopTest, BackOnTheStoreAfterALevelUpOnAnotherTabShowsTheNewLocks) {
  Start([] {
    auto display = testing_support::ShopDisplayData();
    display[0].subCategoriesUIData.push_back(game::SubCategoryUIData{"Frozen", 2, ""});
    auto items = testing_support::ShopItems();
    items.push_back({CategoryName::Products, 1, 0, "Ice Cream", 60, 10, ""});
    testing_support::InstallShopCatalog(items, display);
  });
  MovePlayerTo({-16.5f, 0, -2});  // in reach of the office computer
  Run("tap OfficePC\nframes 2\npress Tab_Store\nframes 2\npress Frozen\nframes 2\n");
  ASSERT_EQ(Ui().shop.currentCategory, CategoryName::Products);
  ASSERT_EQ(Ui().shop.currentSubCatId, 1);
  engine::GameObject* buttonLock =
      Ui().shop.categoryPanels.at(CategoryName::Products).subPanelRefs.at(1).storeBtn->transform().GetChild(1)->gameObject();
  StoreItemsValuse* iceCream = Card(CategoryName::Products, 1, 0);
  auto locked = [&] {
    return std::pair{buttonLock->activeInHierarchy(), iceCream->lockImage.panel->activeInHierarchy()};
  };
  struct Case {
    const char* tab;
    bool closed;  // the panel closed on that tab and opened again at the computer
  };
  const Case cases[] = {{"Tab_Home", true}, {"Tab_Offers", false}, {"Tab_Fee", true}, {"Tab_Home", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.tab) + (c.closed ? ", closed" : ", open"));
    Player().playerLevel = 1;
    Ui().OnUpdateLevel();  // the store tab is open: back to locked
    ASSERT_EQ(locked(), std::pair(true, true));
    Run(std::string("press ") + c.tab + "\nframes 2\n" + (c.closed ? "press ClosePC\nframes 2\n" : ""));
    LevelManager::Instance->LevelUp();
    Step(2);
    Run(std::string(c.closed ? "tap OfficePC\nframes 2\n" : "") + "press Tab_Store\nframes 2\n");
    EXPECT_EQ(Ui().shop.currentSubCatId, 1) << "the same sub-category is shown again";
    EXPECT_EQ(locked(), std::pair(false, false)) << "level 2 opens Frozen, on its button and its card";
  }
}

TEST_F(ShopTest, CardGridHeightFollowsItsColumnsAndNeverDividesByZero) {
  Start([] { testing_support::InstallShopCatalog(); });
  Show(CategoryName::Bank, 3);  // three cards
  auto* layout = Grid(CategoryName::Bank, 3)->gameObject()->GetComponent<engine::GridLayoutGroup>();
  auto* rt = engine::RectTransform::Of(*layout->gameObject());
  struct Case {
    float width;
    engine::Vec2 cell, spacing;
    float height;
  };
  // padding 10 all round: inner width = width - 20; rows x (cell + spacing) + top padding.
  const Case cases[] = {
      {560, {170, 262}, {12, 12}, 1 * 274 + 10},  // three columns
      {400, {170, 262}, {12, 12}, 2 * 274 + 10},  // two columns
      {100, {170, 262}, {12, 12}, 3 * 274 + 10},  // narrower than a cell: one column
      {560, {0, 100}, {0, 0}, 3 * 100 + 10},      // cells of no width
  };
  for (const Case& c : cases) {
    rt->sizeDelta.Set(0, c.width - rt->size().x + rt->sizeDelta[0]);
    layout->cellSize = c.cell;
    layout->spacing = c.spacing;
    Ui().StartRoutine(Ui().UpdateItemsScrollerPanel(layout));
    Step(2);
    EXPECT_FLOAT_EQ(rt->size().y, c.height) << "width " << c.width << " cell " << c.cell.x;
  }
}

TEST_F(ShopTest, DisplayDataShorterThanTheCatalogStillBuildsTheShop) {
  Start([] {
    testing_support::InstallShopCatalog(testing_support::ShopItems(),
                                        {game::CategoryUIData{"PRODUCTS", "", {}}});  // no Bank entry at all
  });
  ASSERT_TRUE(Ui().shop.isStoreBuilt);
  engine::GameObject* bankButton = Ui().shop.categoryPanels.at(CategoryName::Bank).panelRefs.storeBtn.get();
  EXPECT_EQ(bankButton->transform().GetChild(0)->gameObject()->GetComponent<engine::Text>()->text, "Bank");
  EXPECT_EQ(Card(CategoryName::Bank, 3, 0)->reqLevel, 0);
}

TEST_F(ShopTest, TutorialPointerFindsCategorySubCategoryAndCardButtons) {
  Start([] { testing_support::InstallShopCatalog(); });
  UIController& ui = Ui();
  EXPECT_EQ(ui.FetchStoreDynamicBtns({}), nullptr);
  EXPECT_EQ(ui.FetchStoreDynamicBtns({"Garage"}), nullptr);
  EXPECT_EQ(ui.FetchStoreDynamicBtns({"Bank"})->name, "Bank");
  EXPECT_EQ(ui.FetchStoreDynamicBtns({"Bank", "3"})->name, "Chairs");
  EXPECT_EQ(ui.FetchStoreDynamicBtns({"Bank", "x"}), nullptr);
  EXPECT_EQ(ui.FetchStoreDynamicBtns({"Bank", "3", "1"}), Card(CategoryName::Bank, 3, 1)->GetAddToCartButton());
  EXPECT_EQ(ui.FetchStoreDynamicBtns({"Bank", "3", "9"}), nullptr);
  // A category button far along the bar brings the bar's content into view.
  auto* button = engine::RectTransform::Of(*ui.shop.categoryPanels.at(CategoryName::Bank).panelRefs.storeBtn);
  button->anchoredPosition.Set(0, 1200.0f);
  ui.FetchStoreDynamicBtns({"Bank"});
  EXPECT_FLOAT_EQ(ui.shop.storeCatBtnsContent->anchoredPosition[0], -450);
}

}  // namespace

// From the first frame the office computer is up, the store's cards stand side by side, never
// drawn on top of each other while the grid is still being laid out.
TEST_F(ShopTest, TheStoreCardsNeverStackWhenTheComputerOpens) {
  SeedFinishedTutorial();
  Start();
  Player().playerCash = 100000;
  Run("setup-tap BankSign\nframes 2\n");
  MovePlayerTo({-16.5f, 0, -2});
  engine::ScriptRunner script;
  ASSERT_TRUE(script.Parse("tap OfficePC\n", "s")) << script.error();
  size_t mostCards = 0;
  for (int frame = 0; frame < 12; ++frame) {
    const auto status = script.Tick(engine());
    ASSERT_NE(status, engine::ScriptRunner::Status::Failed) << script.error();
    Step();
    if (!Ui().officeComputer.pcClickPanel.shown) continue;
    std::vector<engine::Rect> shown;
    for (StoreItemsValuse* card : Ui().ShownCards())
      if (card->gameObject()->activeInHierarchy())
        shown.push_back(engine::RectTransform::Of(*card->gameObject())->screenRect());
    mostCards = std::max(mostCards, shown.size());
    for (size_t a = 0; a < shown.size(); ++a)
      for (size_t b = a + 1; b < shown.size(); ++b)
        ASSERT_LT(shown[a].Intersect(shown[b]).width * shown[a].Intersect(shown[b]).height, 1.0f)
            << "cards " << a << " and " << b << " of " << shown.size() << " overlap in frame " << frame;
  }
  EXPECT_TRUE(Ui().officeComputer.pcClickPanel.shown);
  EXPECT_GT(mostCards, 1u) << "no store cards were up to compare";
}
