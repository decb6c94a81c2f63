// The supermarket played by the headless app through a person's inputs, from a player at the store's
// level with the bank bought and ready: the script buys the store, clears its mess,
// orders a rack and a carton, goes Home, plays again and goes Home again; the records it leaves hold
// the store bought and cleared, the boxes ordered and the cash the purchases explain, and the next
// start on the folder shows the store so.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "bank/bank_manager.h"
#include "core/player_data.h"
#include "core/player_data_manager.h"
#include "core/serialization_manager.h"
#include "engine/ui/ui_press.h"
#include "premises/door_open.h"
#include "premises/purchased_items_data.h"
#include "store/super_store_manager.h"
#include "store/super_store_savable_data.h"
#include "support/game_scene_test.h"
#include "support/prepared_bank.h"
#include "support/scenario_app.h"

using namespace game;

namespace {

const std::string kScript = std::string(LARKFIELD_SOURCE_DIR) + "/tests/scenarios/store_day.script";
constexpr int kStartingCash = 20000, kStartingLevel = 5;
// The store and its first till (the hub's authored prices), a store rack and a carton of chips.
constexpr int kStorePrice = 10000, kTillPrice = 1500, kRackPrice = 600, kChipsPrice = 12;

class StoreDay : public testing_support::GameSceneTest {
 protected:
  // A player who finished the tutorial, bought and prepared the bank and reached the store's level.
  static void SeedPlayer() {
    SeedFinishedTutorial();
    const BankManager::BankSavableData bank = testing_support::PreparedBankRecord({0});
    ASSERT_TRUE(SerializationManager::Save(bank, BankManager::BankSavableData::kKey));
    PlayerData player;
    player.playerCash = kStartingCash;
    player.playerLevel = kStartingLevel;
    ASSERT_TRUE(SerializationManager::Save(player, PlayerData::kKey));
  }
  // The cash paid at the level-ups the store's XP brought, from the authored reward table.
  static int LevelRewards(int from, int to) {
    std::ifstream file(std::string(LARKFIELD_SOURCE_DIR) + "/assets/levels/level_rewards.json");
    const nlohmann::json table = nlohmann::json::parse(file);
    int cash = 0;
    for (const auto& row : table["levels"])
      if (row["level"].get<int>() > from && row["level"].get<int>() <= to) cash += row["cashReward"].get<int>();
    return cash;
  }
  // The store, its first till, a rack and a carton paid once, and the level-ups' rewards.
  static int ExpectedCash(int level) {
    return kStartingCash - kStorePrice - kTillPrice - kRackPrice - kChipsPrice + LevelRewards(kStartingLevel, level);
  }
  // What the two Homes left on disk: the store bought with its mess counted as cleared, and the
  // rack and the carton still boxed in the bank's purchases.
  static void ExpectStoreReady() {
    auto store = SerializationManager::LoadFile<SuperStoreSavableData>(SuperStoreSavableData::kKey);
    ASSERT_TRUE(store);
    EXPECT_TRUE(store->isStorePurchased);
    EXPECT_EQ(store->trashPickedCounter, 4);
    EXPECT_EQ(store->dustRemovedCounter, 2);
    EXPECT_EQ(store->activeCountersIndex, std::vector<int>{0}) << "the first till came with the store";
    auto items = SerializationManager::LoadFile<PurchasedItemsData>(PurchasedItemsData::kKey);
    ASSERT_TRUE(items);
    int racks = 0, cartons = 0;
    for (const auto& item : items->savedItems) {
      ASSERT_TRUE(item);
      if (item->mainCatId != 0) continue;
      EXPECT_TRUE(item->isInBox) << "the boxes were not opened";
      racks += item->subCatId == 4 && item->itemId == 0;
      cartons += item->subCatId == 0 && item->itemId == 0;
    }
    EXPECT_EQ(racks, 1);
    EXPECT_EQ(cartons, 1);
    auto player = SerializationManager::LoadFile<PlayerData>(PlayerData::kKey);
    ASSERT_TRUE(player);
    EXPECT_GT(player->playerLevel, kStartingLevel) << "the store's XP";
    EXPECT_EQ(player->playerCash, ExpectedCash(player->playerLevel)) << "level " << player->playerLevel;
  }
  std::string LogTail() {
    std::ifstream in(data_.File("log.txt"));
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return text.size() > 4000 ? text.substr(text.size() - 4000) : text;
  }
};

TEST_F(StoreDay, TheAppBuysAndClearsTheStoreOrdersItsRackAndCartonAndTheRestartHoldsThem) {
  ASSERT_FALSE(testing_support::ScriptSeed(kScript).empty()) << "the script names its seed";
  SeedPlayer();
  const std::string command = testing_support::HeadlessPlayCommand(kScript, data_.path(), data_.File("log.txt"));
  ASSERT_EQ(std::system(command.c_str()), 0) << command << "\n" << LogTail();

  ExpectStoreReady();
  if (HasFatalFailure()) return;

  // The next start on the folder: the store is bought and open to walk in, its mess stays gone.
  StartEngine(LARKFIELD_DATA_DIR);
  BootMenu();
  EnterGame();
  StepUntilStarted();
  SuperStoreManager& hub = *SuperStoreManager::instance;
  ASSERT_TRUE(hub.isDataInitialized);
  EXPECT_TRUE(hub.IsStorePurchased());
  EXPECT_FALSE(hub.superMarketDoor->isLock);
  for (const char* gone : {"StoreDoorBoard_0", "StoreTrash_0", "StoreTrash_3", "StoreDust_1"})
    EXPECT_EQ(engine::script_actions::FindTarget(engine(), gone), nullptr) << gone << " is back";
  EXPECT_EQ(CurrentPlayer()->playerCash, ExpectedCash(CurrentPlayer()->playerLevel));
}

}  // namespace
