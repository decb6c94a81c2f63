// A new player follows the guided tutorial from an empty data folder to an open bank: the script
// buys the bank, clears its trash and dust with the tools, orders and places a bench, an ATM and a
// ticket machine, and opens the bank; the records going home leaves say so.
#include <gtest/gtest.h>

#include "bank/bank_manager.h"
#include "core/game_data.h"
#include "core/serialization_manager.h"
#include "engine/core/script_runner.h"
#include "engine/ui/image.h"
#include "premises/purchased_items_data.h"
#include "support/game_scene_test.h"
#include "ui/tutorial_savable.h"
#include "ui/ui_controller.h"

using namespace game;

namespace {

// Runs a script one Tick per engine step and samples the live bank and HUD on the way, because
// what they showed before the opening can't be read afterwards. Once the script ends, four saved
// records are loaded from disk and each is checked for its own trace of the opening. Those checks
// need the script to have gone home first, since they read the files and not the running game.
class OpenBankScenario : public testing_support::GameSceneTest {};

const std::string kScript = std::string(LARKFIELD_SOURCE_DIR) + "/tests/scenarios/open_bank.script";

TEST_F(OpenBankScenario, ANewPlayerPreparesTheBoughtBankWithTheToolsAndTheStoreAndOpensIt) {
  BootMenu();
  engine::ScriptRunner script;
  // A script that does not parse stops the test here, before any input is sent.
  ASSERT_TRUE(script.ParseFile(kScript)) << script.error();
  bool readyBeforeOpening = false;
  std::string lastLine, toggleClosed, toggleOpen;
  engine::ScriptRunner::Status status;
  // The status outlives the loop, so the check after it can tell a failed script from a finished
  // one.
  while ((status = script.Tick(engine())) == engine::ScriptRunner::Status::Running) {
    Step();
    BankManager* bank = BankManager::instance;
    // Until the game scene is up there is no bank or HUD to sample; continue returns to Tick, so
    // the script still advances. The instances are fetched anew on each pass because scene changes
    // can replace them.
    if (!bank || !bank->bankSaveableData || !UIController::instance) continue;
    const std::string& line = UIController::instance->counters.gameProgressContainer.text;
    // Keeps the last text that was not empty, so a failure message can show how far the tutorial
    // got.
    if (!line.empty()) lastLine = line;
    // The text counts only while the bank is still closed, and the match is exact, including the
    // two spaces after "Open".
    if (!bank->bankSaveableData->openStatus && line == "Open  To Serve Customers") readyBeforeOpening = true;
    // The bank toggle's picture, as drawn, before and after opening.
    if (const engine::Image* toggle = UIController::instance->bankToggleImage.get()) {
      // A reference to the slot for the current state. Only the first picture seen in each state
      // is kept, so the right one must already show on the first sampled step after the status
      // changes.
      std::string& seen = bank->bankSaveableData->openStatus ? toggleOpen : toggleClosed;
      if (seen.empty()) seen = toggle->sprite;
    }
  }
  ASSERT_NE(status, engine::ScriptRunner::Status::Failed) << script.error() << "\nprogress line: " << lastLine;
  EXPECT_TRUE(readyBeforeOpening) << "the progress line reached its ready text before the bank opened";
  EXPECT_EQ(toggleClosed, "icons/bank_closed.png");
  EXPECT_EQ(toggleOpen, "icons/bank_open.png") << "the bank toggle shows that the bank is open";

  auto bank = SerializationManager::LoadFile<BankManager::BankSavableData>(BankManager::BankSavableData::kKey);
  ASSERT_TRUE(bank) << "going home saved the bank";
  EXPECT_TRUE(bank->isBankPurchased);
  EXPECT_TRUE(bank->isBankReady);
  EXPECT_TRUE(bank->openStatus);
  EXPECT_GT(bank->dustBinTrashCounter, 0) << "every piece of trash was cleared";
  EXPECT_GT(bank->mopTrashCounter, 0) << "every stain was mopped";

  auto game = SerializationManager::LoadFile<GameData>(GameData::kKey);
  ASSERT_TRUE(game);
  // The game's record holds its own open flag, so it has to agree with the bank's.
  EXPECT_TRUE(game->bankOpenStatus);

  auto items = SerializationManager::LoadFile<PurchasedItemsData>(PurchasedItemsData::kKey);
  ASSERT_TRUE(items);
  std::vector<int> placedSubCategories;
  for (const auto& item : items->savedItems)
    if (item && !item->isInBox && item->isPlacedRight) placedSubCategories.push_back(item->subCatId);
  // Sorting makes the order of saving irrelevant. The comparison still rejects extras: a second
  // placed bench would give 3, 3, 4, 5.
  std::sort(placedSubCategories.begin(), placedSubCategories.end());
  EXPECT_EQ(placedSubCategories, (std::vector<int>{3, 4, 5})) << "the bench, the ATM and the ticket machine stand placed";

  auto tutorial = SerializationManager::LoadFile<TutorialSavable>(TutorialSavable::kKey);
  ASSERT_TRUE(tutorial);
  std::vector<std::string> done;
  for (const auto& area : tutorial->areas)
    if (area.isTutorialCompleted) done.push_back(area.areaId);
  // These are not sorted, so the areas must be stored in this order, and a further completed area
  // would fail the check too.
  EXPECT_EQ(done, (std::vector<std::string>{"Bank", "Order_Items", "Bank_Item", "Open_Bank"}))
      << "the tutorial led every step up to the opening";
}

}  // namespace
