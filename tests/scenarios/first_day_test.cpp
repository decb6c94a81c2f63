// The first bank day played headless by the app from an empty data folder, checked by the records
// it leaves: the bank bought, the accounts database in place, and the cash the spending explains.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "bank/bank_data_base.h"
#include "bank/bank_manager.h"
#include "core/player_data.h"
#include "core/serialization_manager.h"
#include "engine/core/files.h"
#include "support/game_scene_test.h"

using namespace game;

namespace {

class FirstDay : public testing_support::GameSceneTest {};

const std::string kScript = std::string(LARKFIELD_SOURCE_DIR) + "/tests/scenarios/first_day.script";

// The seed the script names on its "# seed:" line, as the README says.
std::string Seed() {
  std::ifstream in(kScript);
  std::string line;
  while (std::getline(in, line))
    if (line.rfind("# seed: ", 0) == 0) return line.substr(8);
  return "";
}

TEST_F(FirstDay, TheHeadlessAppPlaysTheDayAndLeavesItsRecords) {
  ASSERT_FALSE(Seed().empty()) << "the script names its seed";
  const std::string command = std::string(LARKFIELD_APP) + " --headless --seed " + Seed() + " --data-dir " +
                              data_.path() + " --script " + kScript + " 2>" + data_.File("log.txt");
  ASSERT_EQ(std::system(command.c_str()), 0) << command;

  auto bank = SerializationManager::LoadFile<BankManager::BankSavableData>("_BankData");
  ASSERT_TRUE(bank) << "going home saved the bank";
  EXPECT_TRUE(bank->isBankPurchased);
  EXPECT_TRUE(bank->isBankReady) << "cleared and furnished";
  EXPECT_GE(bank->OpenAccCustomerServed, 1) << "the account visitor was served";
  EXPECT_GE(bank->TotalCustomerServed, 1);

  // The account is a new row of the player's accounts database, beside the rows it starts with.
  const std::string seeded = engine::files::ReadAll(std::string(LARKFIELD_SOURCE_DIR) +
                                                    "/assets/database/accounts_rows.sql").value_or("");
  int startingRows = 0;
  for (size_t at = seeded.find("\n  ('"); at != std::string::npos; at = seeded.find("\n  ('", at + 1)) ++startingRows;
  BankDataBase db;
  db.path = data_.File("accounts.db");
  EXPECT_EQ(db.GetAccountsCount(), startingRows + 1);

  auto player = SerializationManager::LoadFile<PlayerData>("Player");
  ASSERT_TRUE(player);
  EXPECT_LT(player->playerCash, PlayerData{}.playerCash - 5000) << "the bank and its furniture were paid for";
}

}  // namespace
