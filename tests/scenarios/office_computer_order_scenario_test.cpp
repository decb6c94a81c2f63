// The office computer played through the player's inputs: tapping the computer, choosing a
// sub-category, ordering two ATMs from the cart, the first box landing, and the order coming back
// as boxes after going home and playing again.
#include <gtest/gtest.h>

#include "core/game_controller.h"
#include "core/game_manager.h"
#include "core/player_data_manager.h"
#include "engine/core/script_runner.h"
#include "premises/box.h"
#include "premises/box_manager.h"
#include "premises/items_saving_manager.h"
#include "support/game_scene_test.h"
#include "ui/game_tutorial_manager.h"
#include "ui/ui_controller.h"

using namespace game;
using testing_support::GameSceneTest;

namespace {

// Follows one order through the cart's bill, the player's cash, the saved items and the boxes
// standing after a second Play. Short scripts send the inputs, and the test reads the managers
// between them, so each check depends on the script before it. The fixture adds no members; it
// only gives the test a suite name of its own.
class OfficeComputerScenario : public GameSceneTest {};

}  // namespace

TEST_F(OfficeComputerScenario, OrderTwoAtmsFromTheComputerAndFindTheBoxesAfterPlayingAgain) {
  StartGame();
  GameTutorialManager::instance->isTutorialComplete = true;
  // Taken before the order, as both later cash checks subtract the bill from it.
  const int cash = CurrentPlayer()->playerCash;
  const ItemData* atm = GameManager::instance->GetItem(CategoryName::Bank, 4, 0);
  ASSERT_NE(atm, nullptr);

  // One Plus before AddButton makes the quantity two, which the bill below confirms.
  Run("setup-tap OfficePC\nframes 2\npress Tab_Store\npress Bank\nframes 2\npress ATM Machines\nframes 3\n"
      "press Plus\npress AddButton\nframes 2\n");
  UIController& ui = *UIController::instance;
  EXPECT_TRUE(ui.officeComputer.pcClickPanel.shown);
  EXPECT_EQ(ui.shop.totalBill, 2 * atm->itemPrice) << "the cheapest ATM comes first, two of it";
  // The label has a space after the sign: a price of 500 would show "$ 1000".
  EXPECT_EQ(ui.shop.totalBillPriceText.text, "$ " + std::to_string(2 * atm->itemPrice));

  Run("press BuyCartButton\nframes 2\n");
  EXPECT_FALSE(ui.officeComputer.pcClickPanel.shown);
  EXPECT_EQ(CurrentPlayer()->playerCash, cash - 2 * atm->itemPrice);
  // Two ATMs are saved as two records, though only one box is expected to have landed at first.
  EXPECT_EQ(ItemsSavingManager::instance->saveData->savedItems.size(), 2u);
  ASSERT_TRUE(StepUntil([] { return BoxManager::instance->spawnedBoxes.size() == 1; }, 60))
      << "the first box lands at once";

  Run("press Home\nwait 4\n");
  // The null test comes before the panel flag is read, and both the menu scene and a lifted panel
  // are required before entering again.
  ASSERT_TRUE(StepUntil([this] {
    return engine().activeSceneIndex() == 0 && GameManager::instance && !GameManager::instance->loadingPanelActive;
  }));
  EnterGame();
  StepUntilStarted();
  // Fetched after the second load instead of being kept from the first visit. The atm pointer is
  // still read below, so its item data must outlive the scene change.
  BoxManager& boxes = *BoxManager::instance;
  ASSERT_EQ(boxes.spawnedBoxes.size(), 2u) << "both ATMs are boxes waiting to be opened";
  for (const auto& box : boxes.spawnedBoxes) EXPECT_EQ(box->GetComponent<Box>()->itemData.itemID, atm->itemID);
  EXPECT_EQ(CurrentPlayer()->playerCash, cash - 2 * atm->itemPrice) << "paid once";
}
