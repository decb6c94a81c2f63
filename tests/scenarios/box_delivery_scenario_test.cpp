// Box deliveries in the real game scene, driven by taps and button presses: an order of two ATMs
// and a plant arrives box by box, the ATMs are unpacked and set down, and after going Home and
// playing again the ATMs stand where they were set down and the unopened box lies near the
// items' spawn point, with no further deliveries.
#include <gtest/gtest.h>

#include "core/game_controller.h"
#include "core/game_manager.h"
#include "engine/core/engine.h"
#include "engine/core/script_runner.h"
#include "engine/input/input_system.h"
#include "premises/box.h"
#include "premises/box_manager.h"
#include "premises/item_pickand_place.h"
#include "premises/items_saving_manager.h"
#include "support/game_scene_test.h"

using namespace game;
using engine::Vec3;
using testing_support::GameSceneTest;

namespace {

class BoxDeliveryScenario : public GameSceneTest {
 protected:
  engine::InputSystem& input() { return engine::InputSystem::Of(engine()); }
  const ItemData& Item(int sub, int id) {
    const ItemData* item = GameManager::instance->GetItem(CategoryName::Bank, sub, id);
    EXPECT_NE(item, nullptr);
    return *item;
  }
  // The ATMs standing in the scene, by their records.
  std::vector<const ItemPickandPlace*> PlacedAtms() {
    std::vector<const ItemPickandPlace*> atms;
    for (ItemPickandPlace* item : engine().FindObjectsOfType<ItemPickandPlace>())
      if (item->itemsSavingProps && !item->itemsSavingProps->isInBox && item->itemsSavingProps->subCatId == 4)
        atms.push_back(item);
    return atms;
  }
};

}  // namespace

TEST_F(BoxDeliveryScenario, BoxesArriveAreOpenedAndPlacedAndComeBackAfterHome) {
  StartGame();
  MovePlayerTo({0, 0, -3});
  BoxManager& boxes = *BoxManager::instance;
  // Deliveries land in the hall in front of the player, a box every 2 s.
  engine::GameObject* drop = engine().CreateObject("RoomDeliveryPoint");
  const Vec3 drops[] = {{1.5f, 0, 0.5f}, {-2.5f, 0, 0}, {-3, 0, -1.5f}};
  boxes.spawnPoint = drop;
  boxes.spawnInterval = 2;
  // What the shop's checkout hands over for two ATMs and a plant.
  boxes.StartSpawnBoxes({{Item(4, 0), 2}, {Item(8, 0), 1}});
  ASSERT_EQ(ItemsSavingManager::instance->saveData->savedItems.size(), 3u);

  std::vector<Vec3> placed;
  drop->transform().SetPosition(drops[0]);
  for (int atm = 0; atm < 2; ++atm) {
    ASSERT_TRUE(StepUntil([&] { return boxes.spawnedBoxes.size() == 1; }, 4 * 60));
    Run("frames 30\nsetup-tap DeliveryBox\nframes 5\npress OpenBoxBtn\nframes 10\n");
    ASSERT_TRUE(boxes.spawnedBoxes.empty()) << "the box was opened";
    engine::GameObject* held = GameController::instance->currentPicketItem.get();
    ASSERT_NE(held, nullptr) << "the ATM is in the player's hands";
    auto* item = held->GetComponent<ItemPickandPlace>();
    ASSERT_TRUE(item->isObjectInteracting) << "free placement";
    Run("press PlaceBtn\nframes 2\n");
    EXPECT_FALSE(GameController::instance->currentPicketItem) << "set down";
    EXPECT_TRUE(item->itemsSavingProps->isPlacedRight);
    placed.push_back(item->transform()->position());
    drop->transform().SetPosition(drops[atm + 1]);  // the next box lands clear of what was set down
    // Step aside so that the next one is set down beside this one.
    input().InjectKey(engine::Key::D, true);
    StepSeconds(0.6);
    input().InjectKey(engine::Key::D, false);
  }
  ASSERT_TRUE(StepUntil([&] { return boxes.spawnedBoxes.size() == 1; }, 4 * 60)) << "the plant's box";

  DismissLevelUp();
  Run("press Home\nwait 4\n");
  ASSERT_TRUE(StepUntil([this] { return engine().activeSceneIndex() == 0 && GameManager::instance &&
                                        !GameManager::instance->loadingPanelActive; }));
  EnterGame();
  StepUntilStarted();

  const std::vector<const ItemPickandPlace*> atms = PlacedAtms();
  ASSERT_EQ(atms.size(), 2u);
  for (size_t i = 0; i < 2; ++i)
    EXPECT_NEAR(glm::distance(atms[i]->transform()->position(), placed[i]), 0, 1e-3f) << "where it was set down";
  BoxManager& reloaded = *BoxManager::instance;
  ASSERT_EQ(reloaded.spawnedBoxes.size(), 1u) << "the unopened box is back";
  const Vec3 box = reloaded.spawnedBoxes[0]->transform().position();
  const Vec3 spawn = ItemsSavingManager::instance->SpawnPosition();
  EXPECT_LE(std::max(std::abs(box.x - spawn.x), std::abs(box.z - spawn.z)), ItemsSavingManager::kScatterRadius + 0.3f);
  EXPECT_EQ(reloaded.spawnedBoxes[0]->GetComponent<Box>()->itemData.itemName, "Potted Plant");
  EXPECT_FALSE(reloaded.isSpawningBoxes) << "no further deliveries";
  EXPECT_TRUE(reloaded.boxQueue.empty());
  EXPECT_EQ(ItemsSavingManager::instance->saveData->savedItems.size(), 3u);
}

TEST_F(BoxDeliveryScenario, AFiveBoxOrderSavedBeforeAnyArrivedComesBackAsFiveBoxes) {
  StartGame();
  EXPECT_FLOAT_EQ(BoxManager::instance->spawnInterval, 300) << "a box every five minutes";
  BoxManager::instance->StartSpawnBoxes({{Item(3, 0), 5}});
  Run("frames 2\npress Home\nwait 4\n");
  ASSERT_TRUE(StepUntil([this] { return engine().activeSceneIndex() == 0 && GameManager::instance &&
                                        !GameManager::instance->loadingPanelActive; }));
  EnterGame();
  StepUntilStarted();
  BoxManager& boxes = *BoxManager::instance;
  EXPECT_EQ(boxes.spawnedBoxes.size(), 5u);
  const Vec3 spawn = ItemsSavingManager::instance->SpawnPosition();
  for (const auto& box : boxes.spawnedBoxes) {
    const Vec3 p = box->transform().position();
    EXPECT_LE(std::max(std::abs(p.x - spawn.x), std::abs(p.z - spawn.z)), ItemsSavingManager::kScatterRadius + 0.3f)
        << "near the items' spawn point";
  }
  EXPECT_FALSE(boxes.isSpawningBoxes);
  StepSeconds(3);
  EXPECT_EQ(boxes.spawnedBoxes.size(), 5u) << "and no more";
}
