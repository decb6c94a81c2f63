// BoughtItemsTest: the premises fixture with the real catalog loaded, a floor, the items' spawn
// point, the bought-items manager and the box deliveries (a 3 s interval), and helpers to write
// a saved list and rebuild it.
#pragma once
#include <memory>
#include <vector>

#include "core/game_manager.h"
#include "core/player_data_manager.h"
#include "core/serialization_manager.h"
#include "premises/box_manager.h"
#include "premises/items_saving_manager.h"
#include "premises_fixture.h"

namespace testing_support {

// Sets up what is needed to save, rebuild and deliver bought items, for test classes that derive
// from it. SetUp makes the player data and the catalog, gives the catalog's loading routines time
// to run, and then creates the two named points followed by the managers. A test usually makes
// records with Record, stores them with WriteSaved, calls Rebuild and looks at the items manager.
// The member pointers are null until SetUp has run.
class BoughtItemsTest : public PremisesTest {
 protected:
  static constexpr float kInterval = 3;
  // Ids of a few catalog items.
  struct Ids {
    int cat, sub, item;
  };
  static constexpr Ids kBench{1, 3, 0};     // free-placed waiting chairs
  static constexpr Ids kAtm{1, 4, 0};       // free-placed machine
  static constexpr Ids kTray{1, 7, 0};      // carried
  static constexpr Ids kFloorPaint{1, 0, 0};

  void SetUp() override {
    PremisesTest::SetUp();
    Box("Floor", {0, -0.1f, 0}, {60, 0.2f, 60}, "Floor");
    players = engine().CreateObject("PlayerDataManager")->AddComponent<game::PlayerDataManager>();
    players->playerData = game::PlayerData{};
    catalog = engine().CreateObject("GameManager")->AddComponent<game::GameManager>();
    game::CategoryUIData products, bank;
    products.subCategoriesUIData.resize(4);
    // Sized before loading so that each sub-category has its slot: 9 gives indexes 0 to 8, which
    // covers kTray's sub-category 7.
    bank.subCategoriesUIData.resize(9);
    catalog->categoriesUIData = {products, bank};
    for (game::CategoryName category : game::kCategoryNames)
      catalog->StartRoutine(
          catalog->LoadItems(category, std::string("DataLoad/") + game::CategoryFolderName(category)));
    // The loading routines advance with the frames, so the catalog must not be read before these
    // have passed.
    Step(40);
    // Both points take their names from the managers' own constants and exist before the managers
    // are created.
    spawnPoint = engine().CreateObject(game::ItemsSavingManager::kSpawnPointName);
    spawnPoint->transform().SetPosition({0, 0, -4});
    deliveryPoint = engine().CreateObject(game::BoxManager::kDeliveryPointName);
    deliveryPoint->transform().SetPosition({3, 0, 3});
    items = engine().CreateObject("ItemsSavingManager")->AddComponent<game::ItemsSavingManager>();
    boxes = engine().CreateObject("BoxManager")->AddComponent<game::BoxManager>();
    boxes->spawnInterval = kInterval;
    Step();
  }

  static game::SharedItemSavingProps Record(Ids ids, bool inBox = false) {
    auto r = std::make_shared<game::ItemSavingProps>();
    r->mainCatId = ids.cat;
    r->subCatId = ids.sub;
    r->itemId = ids.item;
    r->isInBox = inBox;
    r->itemCount = 1;
    return r;
  }
  static void WriteSaved(const std::vector<game::SharedItemSavingProps>& records) {
    game::PurchasedItemsData data;
    data.savedItems = records;
    // A failed ASSERT returns from this helper only; the calling test goes on.
    ASSERT_TRUE(game::SerializationManager::Save(data, game::PurchasedItemsData::kKey));
  }
  static std::vector<game::SharedItemSavingProps> ReadSaved() {
    auto data = game::SerializationManager::LoadFile<game::PurchasedItemsData>(game::PurchasedItemsData::kKey);
    // A missing list and an empty one look the same to the caller.
    return data ? data->savedItems : std::vector<game::SharedItemSavingProps>{};
  }
  // Runs the start-up rebuild and returns the frames it took.
  int Rebuild() {
    // Cleared first so that the loop waits for this run even when an earlier rebuild had already
    // set it.
    items->isDataInitialized = false;
    items->StartRoutine(items->LoadAndSpawnItems());
    int frames = 0;
    // The cap keeps a stuck routine from hanging the test: at 60 frames a second, 6000 frames are
    // 100 s.
    while (!items->isDataInitialized && frames < 6000) {
      Step();
      ++frames;
    }
    return frames;
  }
  float DistanceToSpawnPoint(const engine::Vec3& p) const {
    const engine::Vec3 s = spawnPoint->transform().position();
    // The larger of the x and z distances, so a limit on it describes a square, not a circle.
    // Being 2 off in x and 1 in z gives 2; height is ignored.
    return std::max(std::abs(p.x - s.x), std::abs(p.z - s.z));
  }

  game::PlayerDataManager* players = nullptr;
  game::GameManager* catalog = nullptr;
  game::ItemsSavingManager* items = nullptr;
  game::BoxManager* boxes = nullptr;
  engine::GameObject* spawnPoint = nullptr;
  engine::GameObject* deliveryPoint = nullptr;
};

}  // namespace testing_support
