// The supermarket's day played by the headless app through a person's inputs, from a player at the
// store's level with the bank bought and ready: the script buys the store, clears its mess, orders
// a rack and two cartons, carries their boxes into the store, sets the rack down and stocks it,
// opens the store, serves shoppers at the till by card and by cash, hires a store cashier and goes
// Home. The records it leaves hold the store, its products on their slots and the cash every sale
// explains, and the next start on the folder shows them so.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "bank/bank_manager.h"
#include "core/player_data.h"
#include "core/player_data_manager.h"
#include "core/serialization_manager.h"
#include "engine/core/paths.h"
#include "engine/ui/ui_press.h"
#include "premises/door_open.h"
#include "premises/purchased_items_data.h"
#include "staff/cashier.h"
#include "staff/employee_manager.h"
#include "store/cash_counter_manager.h"
#include "store/store_rack.h"
#include "store/super_store_manager.h"
#include "store/super_store_savable_data.h"
#include "support/game_scene_test.h"
#include "support/prepared_bank.h"
#include "support/scenario_app.h"

using namespace game;

namespace {

const std::string kScript = std::string(LARKFIELD_SOURCE_DIR) + "/tests/scenarios/store_day.script";
constexpr int kStartingCash = 20000, kStartingLevel = 5;
// The store and its first till (the hub's authored prices), a store rack, two cartons of chips and
// three days of the first store cashier.
constexpr int kStorePrice = 10000, kTillPrice = 1500, kRackPrice = 600, kChipsPrice = 12, kCashierDays = 3 * 140;
constexpr float kChipsSellingPrice = 1.6f;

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
  static int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
    return n;
  }
  // What the shoppers paid, by the log's line for each.
  static int Sales(const std::string& log) {
    int total = 0;
    const std::regex re(R"(Shopper at store counter \d+ pays (\d+) cash)");
    for (auto it = std::sregex_iterator(log.begin(), log.end(), re); it != std::sregex_iterator(); ++it)
      total += std::stoi((*it)[1].str());
    return total;
  }
  // Everything bought once, the level-ups' rewards and every sale.
  static int ExpectedCash(int level, int sales) {
    return kStartingCash - kStorePrice - kTillPrice - kRackPrice - 2 * kChipsPrice - kCashierDays +
           LevelRewards(kStartingLevel, level) + sales;
  }
  std::string Log() {
    std::ifstream in(data_.File("log.txt"));
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
};

TEST_F(StoreDay, TheAppStocksOpensAndServesTheStoreAndTheRestartHoldsItsProductsAndCash) {
  ASSERT_FALSE(testing_support::ScriptSeed(kScript).empty()) << "the script names its seed";
  SeedPlayer();
  engine_.reset();
  const std::string command = testing_support::HeadlessPlayCommand(kScript, data_.path(), data_.File("log.txt"));
  const int status = testing_support::RunApp(command);
  const std::string log = Log();
  ASSERT_EQ(status, 0) << command << "\n" << (log.size() > 4000 ? log.substr(log.size() - 4000) : log);

  // The day as the log tells it: both cartons stocked, card and cash payers served after a wrong
  // try each, the cashier hired and serving while the player was away.
  EXPECT_EQ(Count(log, "Analytics event StoreItmPlac_Products_0_0"), 2);
  EXPECT_GE(Count(log, "Analytics event CardCusSrvd"), 1);
  EXPECT_GE(Count(log, "Analytics event CashCusSrvd"), 1);
  EXPECT_EQ(Count(log, "Analytics event InvldCshEntr"), 1);
  EXPECT_EQ(Count(log, "Analytics event InvldCrdEntr"), 1);
  EXPECT_EQ(Count(log, "Analytics event Cshr_8_0_Hrd"), 1);
  EXPECT_GE(Count(log, "(served by a cashier)"), 1);
  const int sales = Sales(log);
  EXPECT_GT(sales, 0);

  // The records: the store bought and cleared, the rack standing with id 0, the cartons used up,
  // the second carton's chips on distinct slots of that rack.
  engine::Paths::SetPersistentDataPath(data_.path());
  auto store = SerializationManager::LoadFile<SuperStoreSavableData>(SuperStoreSavableData::kKey);
  ASSERT_TRUE(store);
  EXPECT_TRUE(store->isStorePurchased);
  EXPECT_TRUE(store->openStatus);
  EXPECT_EQ(store->trashPickedCounter, 4);
  EXPECT_EQ(store->dustRemovedCounter, 2);
  EXPECT_EQ(store->activeCountersIndex, std::vector<int>{0}) << "the first till came with the store";
  ASSERT_FALSE(store->placedItems.empty());
  std::set<int> slots;
  for (const auto& item : store->placedItems) {
    ASSERT_TRUE(item);
    EXPECT_EQ(item->catId, 0);
    EXPECT_EQ(item->subCatId, 0);
    EXPECT_EQ(item->itemId, 0);
    EXPECT_EQ(item->rackId, 0);
    EXPECT_FLOAT_EQ(item->sellingPrice, kChipsSellingPrice);
    EXPECT_TRUE(slots.insert(item->rackPlaceId).second) << "slot " << item->rackPlaceId << " twice";
  }
  auto items = SerializationManager::LoadFile<PurchasedItemsData>(PurchasedItemsData::kKey);
  ASSERT_TRUE(items);
  int racks = 0, cartons = 0;
  for (const auto& item : items->savedItems) {
    ASSERT_TRUE(item);
    if (item->mainCatId != 0) continue;
    if (item->subCatId == 4) {
      ++racks;
      EXPECT_FALSE(item->isInBox);
      EXPECT_TRUE(item->isPlacedRight);
      EXPECT_EQ(item->itemUniqueId, 0);
    } else {
      ++cartons;
    }
  }
  EXPECT_EQ(racks, 1);
  EXPECT_EQ(cartons, 0) << "both cartons were emptied onto the rack";
  auto player = SerializationManager::LoadFile<PlayerData>(PlayerData::kKey);
  ASSERT_TRUE(player);
  EXPECT_GT(player->playerLevel, kStartingLevel) << "the store's XP";
  EXPECT_EQ(player->playerCash, ExpectedCash(player->playerLevel, sales)) << "level " << player->playerLevel;

  // The next start on the folder: the store bought and open to walk in, its mess gone, the rack
  // back under its id with each saved product on its slot, the cashier at the till.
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
  StoreRack* rack = hub.GetRack(0);
  ASSERT_NE(rack, nullptr);
  ASSERT_EQ(hub.storeData->placedItems.size(), store->placedItems.size());
  for (const auto& item : store->placedItems) {
    const auto& slot = rack->rackItemPlacers[static_cast<size_t>(item->rackPlaceId)];
    EXPECT_TRUE(slot.isOccupied && slot.placedItemRef) << "slot " << item->rackPlaceId;
    EXPECT_TRUE(slot.placedItemProps && slot.placedItemProps->itemId == item->itemId) << "slot " << item->rackPlaceId;
  }
  EXPECT_EQ(rack->placedItemsCount, static_cast<int>(store->placedItems.size()));
  EXPECT_EQ(CurrentPlayer()->playerCash, ExpectedCash(CurrentPlayer()->playerLevel, sales));
  ASSERT_EQ(EmployeeManager::Instance->spawnedEmployees.size(), 1u);
  auto* cashier = dynamic_cast<Cashier*>(EmployeeManager::Instance->spawnedEmployees.front().get());
  ASSERT_NE(cashier, nullptr);
  EXPECT_EQ(hub.Till(0)->cashier.get(), cashier);
}

}  // namespace
