// The authored catalog: every item file reads, groups under display data, is found by its ids,
// and its item and box templates come into the hand in the real game scene and can be set down;
// a first day's bank can be furnished from the starting cash.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "core/authored_asset.h"
#include "core/game_controller.h"
#include "core/game_manager.h"
#include "engine/core/engine.h"
#include "engine/core/files.h"
#include "engine/core/paths.h"
#include "premises/box.h"
#include "premises/box_manager.h"
#include "premises/i_runtime_spawn.h"
#include "premises/interactable_objects.h"
#include "premises/item_pickand_place.h"
#include "premises/items_saving_manager.h"
#include "premises/pending_hud_buttons.h"
#include "store/store_rack.h"
#include "support/game_scene_test.h"

using namespace game;
using testing_support::GameSceneTest;

namespace {

// Reads the item files of a category from the authored data and holds them against the catalog
// that GameManager has after the game starts. AuthoredItems gives the tests pairs of file name and
// parsed data. One test looks each pair up in the booted catalog, another adds up starter prices,
// and the last walks the loaded catalog in the game scene, taking every item into the hand and out
// again. That walk ends by comparing its count with the file lists, so an item that was never
// loaded shows up as a difference.
struct AuthoredItem {
  // Kept beside the data so that a failing check can name the file it came from.
  std::string file;
  ItemData data;
};

// Lists the category's folder under DataLoad and parses each file into a fresh ItemData. A file
// that fails to read is reported but still added, so the size of the result equals the number of
// files listed.
std::vector<AuthoredItem> AuthoredItems(CategoryName category) {
  std::vector<AuthoredItem> items;
  for (const std::string& file : ListAuthoredAssets(std::string("DataLoad/") + CategoryFolderName(category))) {
    AuthoredItem item{file, {}};
    EXPECT_TRUE(ReadAuthoredAsset(file, [&item](engine::FieldReader& f) { item.data.ReadFields(f); }))
        << file << " does not read (a missing template fails it)";
    items.push_back(std::move(item));
  }
  return items;
}

class CatalogContentTest : public GameSceneTest {};

}  // namespace

TEST_F(CatalogContentTest, EveryItemHasDisplayDataTemplatesAndIsFoundByItsIds) {
  BootMenu();
  const GameManager& catalog = *GameManager::instance;
  for (CategoryName category : kCategoryNames) {
    const std::vector<AuthoredItem> items = AuthoredItems(category);
    EXPECT_FALSE(items.empty()) << CategoryFolderName(category);
    // The category's numeric value is also its index into categoriesUIData. The assertion below
    // has to stop the test when it is out of range, because later lines index with it.
    const size_t c = static_cast<size_t>(category);
    ASSERT_LT(c, catalog.categoriesUIData.size()) << "display data for " << CategoryFolderName(category);
    // Made anew for each category: two categories may use the same pair of ids, but one category
    // may not use a pair twice.
    std::set<std::pair<int, int>> ids;
    for (const AuthoredItem& item : items) {
      const ItemData& d = item.data;
      SCOPED_TRACE(item.file);
      EXPECT_EQ(d.mainCatID, static_cast<int>(category)) << "filed under its own category";
      // Both sub-category checks are fatal because the id becomes an index right after them; cast
      // to size_t, a negative id would turn into a huge one.
      ASSERT_GE(d.subCatID, 0);
      ASSERT_LT(static_cast<size_t>(d.subCatID), catalog.categoriesUIData[c].subCategoriesUIData.size())
          << "no display data for its sub-category";
      EXPECT_EQ(d.subCatName, catalog.categoriesUIData[c].subCategoriesUIData[static_cast<size_t>(d.subCatID)].subName);
      EXPECT_TRUE(ids.insert({d.subCatID, d.itemID}).second) << "ids used twice";
      EXPECT_FALSE(d.itemName.empty());
      EXPECT_GT(d.itemPrice, 0);
      EXPECT_GE(d.itemquantity, 1);
      EXPECT_GE(d.unlockLevel, 1);
      EXPECT_TRUE(d.itemPrefab) << "item template";
      EXPECT_TRUE(d.itemBoxPrefab) << "box template";
      // The sprite is stored as a path relative to the read-only data folder, so it is joined to
      // that folder before the lookup.
      EXPECT_TRUE(engine::files::Exists(engine::files::Join(engine::Paths::ReadOnlyDataPath(), d.itemSprite)))
          << "the shop's picture " << d.itemSprite;
      // Racks are sold in the products' category but are shelves, not goods for shoppers.
      if (category == CategoryName::Products && d.subCatName != "Store Racks") {
        EXPECT_TRUE(d.singleItemPrefab) << "a product's single unit";
        EXPECT_GT(d.itemSellingPrice, d.unitItemPurPrice) << "a product sells above its unit cost";
      }
      // Here d was parsed by the test while found comes from the running game. Comparing the names
      // catches ids that lead to a different item.
      const ItemData* found = catalog.GetItem(category, d.subCatID, d.itemID);
      ASSERT_NE(found, nullptr) << "loaded and found by its ids";
      EXPECT_EQ(found->itemName, d.itemName);
    }
  }
}

TEST_F(CatalogContentTest, AFirstDaysBankCanBeFurnishedFromTheStartingCash) {
  BootMenu();
  // Floor and wall paint, waiting chairs, an ATM, a ticket machine, counter furniture, a cash tray
  // and a decoration: the cheapest of each that a level-1 player may buy.
  std::map<int, int> cheapest;
  for (const AuthoredItem& item : AuthoredItems(CategoryName::Bank)) {
    const ItemData& d = item.data;
    // Relies on subCatID being a valid index, which the test above asserts for each item.
    const auto& display = GameManager::instance->categoriesUIData[1].subCategoriesUIData[static_cast<size_t>(d.subCatID)];
    // Two locks apply, the item's own and its sub-category's. An item of level 1 in a sub-category
    // that opens at level 2 is left out.
    if (d.unlockLevel > 1 || display.reqLevel > 1) continue;
    // try_emplace leaves an existing entry alone and reports added as false, so the lower price is
    // then kept by hand: 300 followed by 200 ends as 200.
    auto [it, added] = cheapest.try_emplace(d.subCatID, d.itemPrice);
    if (!added) it->second = std::min(it->second, d.itemPrice);
  }
  int total = 0;
  for (int subCategory : {0, 1, 3, 4, 5, 6, 7, 8}) {
    // Must come before the sum, because operator[] would insert a missing sub-category at price 0
    // and make the total look cheaper than it is.
    ASSERT_TRUE(cheapest.count(subCategory)) << "nothing a new player can buy in Bank sub-category " << subCategory;
    total += cheapest[subCategory];
  }
  EXPECT_LT(total, 3000) << "the bank's first-day needs leave cash for the bank itself";
}

TEST_F(CatalogContentTest, EveryItemAndBoxComesIntoTheHandAndCanBeSetDownOrThrown) {
  StartGame();
  // Start in the hall, where everything but a rack can be set down.
  MovePlayerTo({0, 0, -6});
  GameController& game = *GameController::instance;
  size_t walked = 0;
  for (const auto& [category, categories] : GameManager::instance->itemCategories) {
    for (const auto& [subCatId, sub] : categories.subCategories) {
      for (const ItemData& item : sub.items) {
        SCOPED_TRACE(item.itemName);
        ++walked;
        // Bought into the hand, as the shop and an opened box do.
        engine::GameObject* object = engine::Instantiate(item.itemPrefab.name, {0, 0, 0}, {1, 0, 0, 0});
        ASSERT_NE(object, nullptr);
        auto* pick = object->GetComponent<ItemPickandPlace>();
        ASSERT_NE(pick, nullptr) << "carries the pick-and-place base";
        EXPECT_EQ(static_cast<int>(pick->mainCat), item.mainCatID) << "the template carries its catalog ids";
        EXPECT_EQ(pick->SubCatId, item.subCatID);
        EXPECT_EQ(pick->itemId, item.itemID);
        EXPECT_NE(object->GetComponent<InteractableObjects>(), nullptr) << "the crosshair can act on it";
        auto* spawn = object->GetComponent<IRuntimeSpawn>();
        ASSERT_NE(spawn, nullptr) << "told when it is bought or rebuilt";
        // The item gets a record carrying its catalog ids before it is told about its spawn. The
        // test keeps a share of the same record and reads the result of the placement from it.
        auto record = std::make_shared<ItemSavingProps>();
        record->mainCatId = item.mainCatID;
        record->subCatId = item.subCatID;
        record->itemId = item.itemID;
        pick->UpdateItemSavingData(record);
        // A store rack stands only on the supermarket's floor.
        const bool rack = object->GetComponent<StoreRack>() != nullptr;
        if (rack) MovePlayerTo({-30, 0, -42});
        spawn->OnNewSpawnItem();
        // Forty frames of 1/60 s are about 0.67 s, enough for a carried item to reach the hand.
        Step(40);
        ASSERT_EQ(game.currentPicketItem.get(), object) << "in the hand";
        // Items that can be placed freely are set down through the HUD's button; the others can
        // only leave the hand by a throw.
        if (pick->canPlaceDynamically) {
          EXPECT_TRUE(pick->isObjectInteracting);
          PendingHudButtons::PlaceHeldItem();
          EXPECT_TRUE(record->isPlacedRight) << "set down on the hall's floor";
          if (rack) {
            // Ids count from 0, so 0 is accepted and a negative value means that none was given.
            EXPECT_GE(record->itemUniqueId, 0) << "a placed rack has its id";
          }
        } else {
          pick->ThrowPickedObjects();
          Step(4);
        }
        EXPECT_FALSE(game.currentPicketItem) << "the hands are free again";
        engine::Destroy(object);
        // Return to the hall, or the next item would be tried on the supermarket's floor.
        if (rack) MovePlayerTo({0, 0, -6});

        // Delivered as a box, bound to the item.
        engine::GameObject* boxObject = BoxManager::instance->SpawnBox(item, std::make_shared<ItemSavingProps>());
        ASSERT_NE(boxObject, nullptr);
        const Box* box = boxObject->GetComponent<Box>();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->itemData.itemName, item.itemName);
        // The manager is told while the box still exists; the step after the destruction gives the
        // scene a frame before the next item arrives.
        BoxManager::instance->OnRemoveBox(boxObject);
        engine::Destroy(boxObject);
        Step();
      }
    }
  }
  // Compares against the files on disk rather than a fixed number, so adding an item needs no
  // change here.
  EXPECT_EQ(walked, AuthoredItems(CategoryName::Products).size() + AuthoredItems(CategoryName::Bank).size())
      << "every authored item was loaded";
}
