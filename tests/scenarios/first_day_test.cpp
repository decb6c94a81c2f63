// The first bank day played headless by the app from an empty data folder, checked by the records
// it leaves (the bank bought and ready, ten accounts in the accounts database, the deposit counter
// bought, the deposit's stack in a safe, the cash that the day's prices and payments explain), and
// by the game started again on that folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>

#include "bank/bank_data_base.h"
#include "bank/bank_locker_manager.h"
#include "bank/bank_manager.h"
#include "bank/bank_reception_computer.h"
#include "bank/bank_safe.h"
#include "core/game_manager.h"
#include "core/level_manager.h"
#include "core/player_data.h"
#include "core/serialization_manager.h"
#include "engine/core/files.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "premises/item_pickand_place.h"
#include "premises/items_saving_manager.h"
#include "premises/purchased_items_data.h"
#include "support/game_scene_test.h"
#include "support/scenario_app.h"

using namespace game;

namespace {

const std::string kScript = std::string(LARKFIELD_SOURCE_DIR) + "/tests/scenarios/first_day.script";

// The rows the accounts database starts with.
int StartingAccountRows() {
  const std::string seeded =
      engine::files::ReadAll(std::string(LARKFIELD_SOURCE_DIR) + "/assets/database/accounts_rows.sql").value_or("");
  int rows = 0;
  for (size_t at = seeded.find("\n  ('"); at != std::string::npos; at = seeded.find("\n  ('", at + 1)) ++rows;
  return rows;
}

// Every match of `pattern` in `text`, each as its numbered groups.
std::vector<std::vector<int>> Matches(const std::string& text, const std::string& pattern) {
  std::vector<std::vector<int>> found;
  const std::regex re(pattern);
  for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator(); ++it) {
    std::vector<int> groups;
    for (size_t g = 1; g < it->size(); ++g) groups.push_back(std::stoi((*it)[g].str()));
    found.push_back(groups);
  }
  return found;
}

int OccupiedSlots(const std::vector<SafePlacedItemData>& slots) {
  int n = 0;
  for (const auto& slot : slots) n += slot.isOccupied;
  return n;
}

class FirstDay : public testing_support::GameSceneTest {
 protected:
  // Plays the day once and keeps its log; every test reads what it left.
  void PlayTheDay() {
    ASSERT_FALSE(testing_support::ScriptSeed(kScript).empty()) << "the script names its seed";
    // The log at info level: the payments' lines are what the cash check reads.
    const std::string command = testing_support::HeadlessPlayCommand(kScript, data_.path(), data_.File("log.txt"));
    ASSERT_EQ(testing_support::RunApp(command), 0) << command << "\n" << Log();
  }
  std::string Log() const { return engine::files::ReadAll(data_.File("log.txt")).value_or(""); }
};

TEST_F(FirstDay, TheHeadlessAppPlaysTheDayAndAGameStartedAgainFindsItAsLeft) {
  ASSERT_NO_FATAL_FAILURE(PlayTheDay());

  auto bank = SerializationManager::LoadFile<BankManager::BankSavableData>(BankManager::BankSavableData::kKey);
  ASSERT_TRUE(bank) << "going home saved the bank";
  EXPECT_TRUE(bank->isBankPurchased);
  EXPECT_TRUE(bank->isBankReady) << "cleared and furnished";
  EXPECT_GE(bank->OpenAccCustomerServed, 10) << "ten accounts opened";
  EXPECT_GE(bank->TotalCustomerServed, 2);
  EXPECT_NE(std::find(bank->activeCountersIndex.begin(), bank->activeCountersIndex.end(), 1),
            bank->activeCountersIndex.end())
      << "the deposit counter was bought";

  // Each account is a new row of the player's accounts database, beside the rows it starts with.
  BankDataBase db;
  db.path = data_.File("accounts.db");
  EXPECT_EQ(db.GetAccountsCount(), StartingAccountRows() + bank->OpenAccCustomerServed);

  auto vault = SerializationManager::LoadFile<BankLockerManager::LockerSavableData>(BankLockerManager::LockerSavableData::kKey);
  ASSERT_TRUE(vault);
  ASSERT_FALSE(vault->bankSafeData.empty());
  const int stacksInSafe = OccupiedSlots(vault->bankSafeData[0].placedItems);
  EXPECT_GE(stacksInSafe, 1) << "the deposit's stack is in the first safe";

  auto player = SerializationManager::LoadFile<PlayerData>(PlayerData::kKey);
  auto items = SerializationManager::LoadFile<PurchasedItemsData>(PurchasedItemsData::kKey);
  ASSERT_TRUE(player);
  ASSERT_TRUE(items);
  EXPECT_EQ(player->playerTotalSpending, -1) << "past 500 spent, the total is kept as the mark that drone deliveries began";

  // What the counters and the ATM paid, each payment checked against its rule.
  const std::string log = Log();
  int earned = 0, spent = 0, accountPayments = 0, depositPayments = 0;
  for (const auto& m : Matches(log, R"(Counter (\d+) pays (\d+) cash for (-?\d+) at (\d+)%)")) {
    EXPECT_EQ(m[1], m[2] * m[3] / 100) << "a payment is its share of the amount";
    earned += m[1];
    (m[0] == 0 ? accountPayments : depositPayments) += 1;
  }
  EXPECT_EQ(accountPayments, bank->OpenAccCustomerServed) << "every opened account paid its fee, and only those";
  EXPECT_GE(depositPayments, 1);
  for (const auto& m : Matches(log, R"(ATM pays out (\d+); the bank earns (\d+))")) {
    EXPECT_EQ(m[1], m[0] + m[0] * 6 / 100);
    earned += m[1];
  }
  for (const auto& m : Matches(log, R"(Counter \d+ takes (\d+) cash back)")) spent += m[0];
  for (const auto& m : Matches(log, R"(ATM loaded with (\d+) cash)")) spent += m[0];
  const auto bought = Matches(log, R"(Analytics event ItemBuy_(\d+)_(\d+)_(\d+))");
  EXPECT_EQ(bought.size(), 3u) << "the bench, the ATM and the ticket machine";

  // The game started again on the folder the day left: prices and level rewards are read from it.
  StartGame();
  BankManager& hub = *BankManager::instance;
  ASSERT_TRUE(hub.bankSaveableData);
  EXPECT_TRUE(hub.bankSaveableData->isBankPurchased);
  EXPECT_TRUE(hub.bankSaveableData->isBankReady);
  EXPECT_TRUE(hub.posCounters.at(1).isActive) << "the deposit counter is open";
  spent += hub.bankProperties.bankPrice + hub.posCounters[1].Cost;
  for (const auto& b : bought) {
    const ItemData* item = GameManager::instance->GetItem(static_cast<CategoryName>(b[0]), b[1], b[2]);
    ASSERT_NE(item, nullptr);
    spent += item->itemPrice;
  }
  const std::vector<LevelData>& levels = LevelManager::Instance->levels;
  for (int level = 2; level <= player->playerLevel; ++level)
    if (level < static_cast<int>(levels.size())) earned += levels[static_cast<size_t>(level - 1)].cashReward;
  EXPECT_EQ(player->playerCash, PlayerData{}.playerCash - spent + earned) << "spent " << spent << ", earned " << earned;

  // The furniture stands where it was set down.
  for (const SharedItemSavingProps& saved : items->savedItems) {
    if (saved->isInBox) continue;
    const auto& spawned = ItemsSavingManager::instance->spawnedItems;
    const bool there = std::any_of(spawned.begin(), spawned.end(), [&](const auto& ref) {
      const ItemPickandPlace* pick = ref ? ref->template GetComponent<ItemPickandPlace>() : nullptr;
      const ItemSavingProps* record = pick ? pick->itemsSavingProps.get() : nullptr;
      return record && record->mainCatId == saved->mainCatId && record->subCatId == saved->subCatId &&
             record->itemId == saved->itemId &&
             glm::distance(ref->transform().position(), saved->itemPosition) < 0.01f;
    });
    EXPECT_TRUE(there) << "item " << saved->mainCatId << "_" << saved->subCatId << "_" << saved->itemId;
  }
  // The stacks are in the safe, the emptied tray on its counter, the accounts in the database.
  const BankSafe& safe = *BankLockerManager::instance->bankSafes.at(0)->GetComponent<BankSafe>();
  int stacks = 0;
  for (size_t i = 0; i < safe.safePoints.size(); ++i) stacks += safe.NoteStackAt(static_cast<int>(i)) != nullptr;
  EXPECT_EQ(stacks, stacksInSafe);
  EXPECT_TRUE(BankReceptionComputer::WithCounterId(1)->MoneyBox) << "the tray is back on the deposit counter";
  EXPECT_EQ(BankDataBase::instance->GetAccountsCount(), StartingAccountRows() + bank->OpenAccCustomerServed);
}

}  // namespace
