// A new player buys the bank: the scenario script walks from the start to the bank's sign, buys
// it, walks in through the entrance and goes home; the bank record it leaves says so.
#include <gtest/gtest.h>

#include <cstdlib>

#include "bank/bank_manager.h"
#include "core/game_controller.h"
#include "core/player_data_manager.h"
#include "core/serialization_manager.h"
#include "engine/core/script_runner.h"
#include "support/game_scene_test.h"
#include "support/scenario_app.h"
#include "ui/ui_controller.h"

using namespace game;

namespace {

// Two tests run the same script. The first ticks it inside the test process and samples the live
// bank after each step, because the purchase and the walk inside must be caught as they happen.
// The second runs the app as a separate process, so it can check only the exit code and the bank
// record left in the shared data folder.
class BuyTheBankScenario : public testing_support::GameSceneTest {};

const std::string kScript = std::string(LARKFIELD_SOURCE_DIR) + "/tests/scenarios/buy_the_bank.script";

TEST_F(BuyTheBankScenario, ANewPlayerBuysTheBankAtItsSignWalksInAndFindsItToPrepare) {
  BootMenu();
  engine::ScriptRunner script;
  ASSERT_TRUE(script.ParseFile(kScript))
      << script.error();
  int cashBefore = -1, cashAfter = -1, price = 0;
  bool counterZeroOnPurchase = false, doorOpenOnPurchase = false;
  std::string lineInside;
  bool wasInside = false;
  int floorTiles = -1;
  engine::ScriptRunner::Status status;
  // The script acts first and the frame steps after it, so the samples below see that frame's
  // result. The loop ends on success or failure alike, and the status is told apart afterwards.
  while ((status = script.Tick(engine())) == engine::ScriptRunner::Status::Running) {
    Step();
    BankManager* bank = BankManager::instance;
    // Frames without a bank, its data or a player are skipped, which leaves the last good samples
    // in place.
    if (!bank || !bank->bankSaveableData || !CurrentPlayer()) continue;
    if (engine::GameObject* floor = bank->bankProperties.floorTilesParent) floorTiles = floor->transform().childCount();
    // Cash and price are overwritten on every frame before the purchase, so they end as the values
    // just before it. The -1 in cashAfter then lets only the first purchased frame be recorded,
    // before later cash changes can blur the difference.
    if (!bank->bankSaveableData->isBankPurchased) {
      cashBefore = CurrentPlayer()->playerCash;
      price = bank->bankProperties.bankPrice;
    } else if (cashAfter < 0) {
      cashAfter = CurrentPlayer()->playerCash;
      counterZeroOnPurchase = bank->posCounters[0].isActive;
      doorOpenOnPurchase = bank->bankDoorTrigger && bank->bankDoorTrigger->activeSelf();
    }
    if (bank->IsPlayerAtBankArea()) {
      wasInside = true;
      // Overwritten on each frame inside, so the check sees the last line shown there.
      lineInside = UIController::instance->counters.gameProgressContainer.text;
    }
  }
  ASSERT_NE(status, engine::ScriptRunner::Status::Failed) << script.error();
  EXPECT_EQ(cashBefore, 7200) << "a new player";
  EXPECT_EQ(cashAfter, cashBefore - price) << "the cash fell by the bank's price";
  EXPECT_TRUE(counterZeroOnPurchase) << "counter 0 comes with the bank";
  EXPECT_TRUE(doorOpenOnPurchase) << "the entrance opens for the bank's owner";
  EXPECT_TRUE(wasInside) << "the player walked in through the entrance";
  // Searching backwards from position 0 can match only at the start, so this tests a prefix and
  // leaves the total after the slash open.
  EXPECT_EQ(lineInside.rfind("Dispose of Trash in Dustbin (0/", 0), 0u) << lineInside;

  auto saved = SerializationManager::LoadFile<BankManager::BankSavableData>(BankManager::BankSavableData::kKey);
  ASSERT_TRUE(saved) << "going home saved the bank";
  EXPECT_TRUE(saved->isBankPurchased);
  EXPECT_EQ(saved->activeCountersIndex, std::vector<int>{0});
  EXPECT_GT(floorTiles, 0);
  // Parentheses make this a count and a fill value: 3 tiles would give {-1, -1, -1}.
  EXPECT_EQ(saved->floorTilesTextureIds, std::vector<int>(static_cast<size_t>(floorTiles), -1))
      << "one unpainted entry per floor tile of the hall";
}

// The same script drives the headless app itself.
TEST_F(BuyTheBankScenario, TheHeadlessAppRunsTheScriptAndLeavesABoughtBank) {
  // The app gets this test's own data folder, so the load below reads the record it wrote.
  const std::string command = std::string(LARKFIELD_APP) + " --headless --data-dir " + data_.path() + " --script " +
                              kScript + " 2>" + data_.File("log.txt");
  ASSERT_EQ(testing_support::RunApp(command), 0) << command;
  auto saved = SerializationManager::LoadFile<BankManager::BankSavableData>(BankManager::BankSavableData::kKey);
  ASSERT_TRUE(saved);
  EXPECT_TRUE(saved->isBankPurchased);
  EXPECT_TRUE(saved->isDoorOpen);
  EXPECT_EQ(saved->activeCountersIndex, std::vector<int>{0});
}

}  // namespace
