// Catalog look-ups: one category loads three items a frame, grouped by sub-category with the
// display data's unlock level; look-ups of anything not loaded give nothing.
#include <gtest/gtest.h>

#include "core/game_manager.h"
#include "engine/core/log.h"
#include "support/engine_test.h"

using namespace game;

using testing_support::EngineTest;
using testing_support::TempDir;

namespace {

class ItemCatalogTest : public EngineTest {
 protected:
  void SetUp() override {
    // Items 0 to 3 go to sub-category 2 with ids 0 to 3, and items 4 to 6 to sub-category 0 with
    // ids 0 to 2. The same id therefore occurs in both groups, and a look-up needs the
    // sub-category as well: (0, 1) is Item 5.
    for (int i = 0; i < 7; ++i) {
      const int subCategory = i < 4 ? 2 : 0;
      assets_.Write("DataLoad/Products/item" + std::to_string(i) + ".json",
                    "{\"mainCatID\": 0, \"subCatID\": " + std::to_string(subCategory) +
                        ", \"itemID\": " + std::to_string(i % 4) + ", \"itemName\": \"Item " + std::to_string(i) + "\"}");
    }
    StartEngine(assets_.path());
    manager_ = engine().CreateObject("GameManager")->AddComponent<GameManager>();
    CategoryUIData products;
    // The position in this list is the sub-category number and the figure is its unlock level, so
    // sub-category 2 gets 8. Drinks has display data but no items, which makes sub-category 1 the
    // unavailable one.
    products.subCategoriesUIData = {{"Snacks", 3, ""}, {"Drinks", 5, ""}, {"Toys", 8, ""}};
    // Indexed by main category number: 0 is Products and 1 is Bank, which stays blank until a test
    // fills it.
    manager_->categoriesUIData = {products, CategoryUIData{}};
  }
  void TearDown() override {
    // The component lives on an engine object, so the pointer is dropped before the base class
    // takes the engine down.
    manager_ = nullptr;
    EngineTest::TearDown();
  }
  // The test framework builds a new fixture for each test, so files written by one test are not
  // seen by another.
  TempDir assets_;
  GameManager* manager_ = nullptr;
};

}  // namespace

TEST_F(ItemCatalogTest, SevenItemsLoadOverThreeFramesGroupedBySubCategory) {
  manager_->StartRoutine(manager_->LoadItems(CategoryName::Products, "DataLoad/Products"));
  // Counting starts at 1 because StartRoutine already loads the first three items before any Step.
  // The seven items then take 3 + 3 + 1 over three frames.
  int frames = 1;
  // The category appears in the map only once its last item is in, so its presence marks the end
  // of loading. The limit of 10 stops the loop if that never happens.
  while (!manager_->itemCategories.count(CategoryName::Products) && frames < 10) {
    Step();
    ++frames;
  }
  EXPECT_EQ(frames, 3) << "waits after items 3 and 6";
  const ItemCategories& products = manager_->itemCategories.at(CategoryName::Products);
  ASSERT_EQ(products.subCategories.size(), 2u);
  EXPECT_EQ(products.subCategories.at(2).reqLevel, 8);
  EXPECT_EQ(products.subCategories.at(0).reqLevel, 3);
  EXPECT_EQ(products.subCategories.at(2).items.size(), 4u);
  EXPECT_TRUE(products.IsSubCategoryAvailable(0));
  EXPECT_FALSE(products.IsSubCategoryAvailable(1));

  ASSERT_NE(manager_->GetItem(CategoryName::Products, 0, 1), nullptr);
  EXPECT_EQ(manager_->GetItem(CategoryName::Products, 0, 1)->itemName, "Item 5");
  EXPECT_EQ(manager_->GetItem(CategoryName::Products, 0, 9), nullptr);
  // Sub-category 1 has display data but no items, and still gives null, just like an unknown id or
  // a category that was not loaded.
  EXPECT_EQ(manager_->GetItem(CategoryName::Products, 1, 0), nullptr);
  EXPECT_EQ(manager_->GetItem(CategoryName::Bank, 3, 5), nullptr) << "Bank is not loaded";
}

TEST_F(ItemCatalogTest, AnItemWithoutDisplayDataIsLoggedAndSkippedAndADuplicateIdGivesTheFirst) {
  assets_.Write("DataLoad/Bank/a.json", "{\"mainCatID\": 1, \"subCatID\": 1, \"itemID\": 4, \"itemName\": \"First\"}");
  // Sub-category 9 is beyond the two display entries given below. The file name places this item
  // between the duplicates, so finding both of them later shows that loading went on past it.
  assets_.Write("DataLoad/Bank/b.json", "{\"mainCatID\": 1, \"subCatID\": 9, \"itemID\": 0, \"itemName\": \"Lost\"}");
  assets_.Write("DataLoad/Bank/c.json", "{\"mainCatID\": 1, \"subCatID\": 1, \"itemID\": 4, \"itemName\": \"Second\"}");
  CategoryUIData bank;
  bank.subCategoriesUIData = {{"Floor", 1, ""}, {"Wall", 2, ""}};
  manager_->categoriesUIData[1] = bank;
  // The capture must exist before the routine starts, because the first three items, and so the
  // logged one, are handled inside StartRoutine.
  engine::LogCapture log;
  manager_->StartRoutine(manager_->LoadItems(CategoryName::Bank, "DataLoad/Bank"));
  // Three files fill one frame's share, so the routine may wait once more before it stores the
  // category; three steps leave room for that.
  Step(3);
  ASSERT_TRUE(manager_->itemCategories.count(CategoryName::Bank)) << "loading goes on past the item";
  EXPECT_TRUE(log.Contains("no display data for sub-category 9"));
  const ItemCategories& loaded = manager_->itemCategories.at(CategoryName::Bank);
  EXPECT_FALSE(loaded.IsSubCategoryAvailable(9));
  EXPECT_EQ(loaded.subCategories.at(1).items.size(), 2u) << "both duplicates stay listed";
  EXPECT_EQ(manager_->GetItem(CategoryName::Bank, 1, 4)->itemName, "First");
}
