// The shop played through from the office computer: two ATMs and a waiting chair ordered into the
// cart, each ATM's box opened as it lands and the ATM set down in the hall, then Home, Play and
// Home again; the "PurchasedItems" record keeps each placed ATM at its pose and the chair's box,
// and the cash is what was left after paying once.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

#include "core/player_data.h"
#include "core/serialization_manager.h"
#include "engine/core/engine.h"
#include "engine/core/script_runner.h"
#include "premises/purchased_items_data.h"
#include "support/game_scene_test.h"
#include "support/scenario_app.h"
#include "ui/tutorial_savable.h"

using namespace game;

namespace {

const std::string kScript = std::string(LARKFIELD_SOURCE_DIR) + "/tests/scenarios/shop_and_place.script";
constexpr int kStartingCash = 7200, kBankPrice = 5000, kChairPrice = 350, kAtmPrice = 800;

class ShopAndPlaceScenario : public testing_support::GameSceneTest {
 protected:
  // The office computer opens only once the guided tutorial is finished, so each run starts as a
  // player who has finished it (SeedFinishedTutorial).
  // Every unit ordered is a record: the two ATMs opened and set down, the chair still boxed.
  static void ExpectOrderKept(const PurchasedItemsData& data) {
    ASSERT_EQ(data.savedItems.size(), 3u) << "one record per unit bought";
    int placedAtms = 0, boxedChairs = 0;
    for (const auto& item : data.savedItems) {
      ASSERT_TRUE(item);
      EXPECT_EQ(item->mainCatId, 1);
      if (item->subCatId == 4 && item->itemId == 0) {
        EXPECT_FALSE(item->isInBox);
        EXPECT_TRUE(item->isPlacedRight);
        ++placedAtms;
      } else if (item->subCatId == 3 && item->itemId == 0) {
        EXPECT_TRUE(item->isInBox) << "the unopened box is not lost";
        ++boxedChairs;
      }
    }
    EXPECT_EQ(placedAtms, 2);
    EXPECT_EQ(boxedChairs, 1);
  }
  static std::vector<SharedItemSavingProps> Placed(const PurchasedItemsData& data) {
    std::vector<SharedItemSavingProps> placed;
    for (const auto& item : data.savedItems)
      if (item && !item->isInBox) placed.push_back(item);
    return placed;
  }
  // The cash paid at the level-ups the placement XP brought, from the authored reward table.
  static int LevelRewardsUpTo(int level) {
    std::ifstream file(std::string(LARKFIELD_SOURCE_DIR) + "/assets/levels/level_rewards.json");
    const nlohmann::json table = nlohmann::json::parse(file);
    int cash = 0;
    for (const auto& row : table["levels"])
      if (row["level"].get<int>() > 1 && row["level"].get<int>() <= level) cash += row["cashReward"].get<int>();
    return cash;
  }
  static void ExpectPaidOnce() {
    auto player = SerializationManager::LoadFile<PlayerData>(PlayerData::kKey);
    ASSERT_TRUE(player);
    EXPECT_EQ(player->playerCash, kStartingCash - kBankPrice - kChairPrice - 2 * kAtmPrice +
                                      LevelRewardsUpTo(player->playerLevel))
        << "level " << player->playerLevel;
  }
};

// In the test process, where the record left by the first Home can be compared with the last.
TEST_F(ShopAndPlaceScenario, PlacedItemsStayWherePlacedAndTheBoxStaysAcrossHomeAndPlay) {
  SeedFinishedTutorial();
  BootMenu();
  engine::ScriptRunner script;
  ASSERT_TRUE(script.ParseFile(kScript)) << script.error();
  std::optional<PurchasedItemsData> firstHome;
  int sceneBefore = -1;
  engine::ScriptRunner::Status status;
  while ((status = script.Tick(engine())) == engine::ScriptRunner::Status::Running) {
    Step();
    const int scene = engine().activeSceneIndex();
    if (!firstHome && sceneBefore > 0 && scene == 0) firstHome = SerializationManager::LoadFile<PurchasedItemsData>(PurchasedItemsData::kKey);
    sceneBefore = scene;
  }
  ASSERT_NE(status, engine::ScriptRunner::Status::Failed) << script.error();
  ASSERT_TRUE(firstHome) << "the first Home saved the bought items";
  ExpectOrderKept(*firstHome);

  auto last = SerializationManager::LoadFile<PurchasedItemsData>(PurchasedItemsData::kKey);
  ASSERT_TRUE(last);
  ExpectOrderKept(*last);
  const auto before = Placed(*firstHome), after = Placed(*last);
  ASSERT_EQ(before.size(), after.size());
  for (size_t i = 0; i < before.size(); ++i) {
    EXPECT_EQ(after[i]->itemUniqueId, before[i]->itemUniqueId);
    EXPECT_NEAR(glm::distance(after[i]->itemPosition, before[i]->itemPosition), 0, 1e-3f) << "where it stood";
    EXPECT_NEAR(std::abs(glm::dot(after[i]->itemRotation, before[i]->itemRotation)), 1, 1e-4f) << "as it was turned";
  }
  EXPECT_GT(glm::distance(after[0]->itemPosition, after[1]->itemPosition), 0.5f) << "set down apart";
  ExpectPaidOnce();
}

// The same script drives the headless app itself.
TEST_F(ShopAndPlaceScenario, TheHeadlessAppRunsTheScriptAndKeepsWhatWasBought) {
  SeedFinishedTutorial();
  const std::string command = std::string(LARKFIELD_APP) + " --headless --data-dir " + data_.path() + " --script " +
                              kScript + " 2>" + data_.File("log.txt");
  if (testing_support::RunApp(command) != 0) {
    std::ifstream log(data_.File("log.txt"));
    std::string line, last;
    while (std::getline(log, line))
      if (line.find("error") != std::string::npos) last = line;
    FAIL() << command << "\n" << last;
  }
  auto saved = SerializationManager::LoadFile<PurchasedItemsData>(PurchasedItemsData::kKey);
  ASSERT_TRUE(saved);
  ExpectOrderKept(*saved);
  ExpectPaidOnce();
}

}  // namespace
