// The first bank day played headless by the app from an empty data folder, checked by the records
// it leaves: the bank bought and ready, ten accounts in the accounts database, the deposit counter
// bought, the deposit's stack in a safe.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "bank/bank_data_base.h"
#include "bank/bank_locker_manager.h"
#include "bank/bank_manager.h"
#include "core/player_data.h"
#include "core/serialization_manager.h"
#include "engine/core/files.h"
#include "support/game_scene_test.h"

using namespace game;

namespace {

const std::string kScript = std::string(LARKFIELD_SOURCE_DIR) + "/tests/scenarios/first_day.script";

// The seed the script names on its "# seed:" line, as the README says.
std::string Seed() {
  std::ifstream in(kScript);
  std::string line;
  while (std::getline(in, line))
    if (line.rfind("# seed: ", 0) == 0) return line.substr(8);
  return "";
}

// The rows the accounts database starts with.
int StartingAccountRows() {
  const std::string seeded =
      engine::files::ReadAll(std::string(LARKFIELD_SOURCE_DIR) + "/assets/database/accounts_rows.sql").value_or("");
  int rows = 0;
  for (size_t at = seeded.find("\n  ('"); at != std::string::npos; at = seeded.find("\n  ('", at + 1)) ++rows;
  return rows;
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
    ASSERT_FALSE(Seed().empty()) << "the script names its seed";
    const std::string command = std::string(LARKFIELD_APP) + " --headless --seed " + Seed() + " --data-dir " +
                                data_.path() + " --script " + kScript + " 2>" + data_.File("log.txt");
    ASSERT_EQ(std::system(command.c_str()), 0) << command << "\n" << Log();
  }
  std::string Log() const { return engine::files::ReadAll(data_.File("log.txt")).value_or(""); }
};

TEST_F(FirstDay, TheHeadlessAppPlaysTheDayAndLeavesItsRecords) {
  ASSERT_NO_FATAL_FAILURE(PlayTheDay());

  auto bank = SerializationManager::LoadFile<BankManager::BankSavableData>("_BankData");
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

  auto vault = SerializationManager::LoadFile<BankLockerManager::LockerSavableData>("_BankLockerData");
  ASSERT_TRUE(vault);
  ASSERT_FALSE(vault->bankSafeData.empty());
  EXPECT_GE(OccupiedSlots(vault->bankSafeData[0].placedItems), 1) << "the deposit's stack is in the first safe";
}

}  // namespace
