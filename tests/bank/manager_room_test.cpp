// The manager room in the real game scene: buying it at its point, the manager computer's pages of
// accounts and loan accounts, Block and Unblock, and the record a save run leaves.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "bank/bank_data_base.h"
#include "bank/manager_room_manager.h"
#include "core/player_data_manager.h"
#include "core/serialization_manager.h"
#include "engine/core/engine.h"
#include "engine/core/script_runner_player.h"
#include "engine/core/transform.h"
#include "engine/ui/text.h"
#include "premises/door_open.h"
#include "support/game_scene_test.h"
#include "ui/game_tutorial_manager.h"
#include "ui/ui_controller.h"

using namespace game;

namespace {

// The two row paths are built from this one, so it has to stay above them: globals of one source
// file are initialised in the order they are written.
const std::string kPanel = "HUDCanvas/ManagerComputerPanel/Window/";
const std::string kAccountRows = kPanel + "Listings/AccountsListing/Rows";
const std::string kLoanRows = kPanel + "Listings/LoansListing/Rows";

// The tests act as a player would, through script lines given to Run, and read the outcome from
// the rows on screen, the message texts, the database and the player's record. State that would
// take long to play for, such as the level, cash or tutorial, is written directly.
class ManagerRoom : public testing_support::GameSceneTest {
 protected:
  ManagerRoomManager& Room() { return *ManagerRoomManager::Instance; }
  PlayerData& Player() { return *CurrentPlayer(); }

  // The room's data must be loaded before a test changes it, hence the checks ahead of the move.
  void StartInFrontOfTheRoom() {
    StartGame();
    ASSERT_NE(ManagerRoomManager::Instance, nullptr);
    ASSERT_TRUE(Room().isDataInitialized);
    MovePlayerTo({12, 0, 8});
  }

  // The tutorial step the purchase waits for, as a player who has served a locker visitor.
  void FinishLockerTutorial() { GameTutorialManager::instance->isTutorialComplete = true; }

  // Replaces every account with `count` new ones, `withLoan` of them carrying a loan.
  void SeedAccounts(int count, int withLoan = 0) {
    // The old rows go through a connection of the test's own, closed again before BankDataBase
    // writes the new ones.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(BankDataBase::instance->path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "DELETE FROM accounts", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    // The loans go to the first holders: a call with (3, 2) gives Holder 1 and Holder 2 a loan of
    // 150 and Holder 3 none.
    for (int i = 0; i < count; ++i)
      ASSERT_TRUE(BankDataBase::instance->InsertDataIntoAccounts("", "Holder " + std::to_string(i + 1), 600,
                                                                 i < withLoan ? 150 : 0, "female"));
  }

  // The texts of child `column` of every row on screen under `container`, in order.
  std::vector<std::string> Column(const std::string& container, int column, int depth = 0) {
    std::vector<std::string> texts;
    engine::GameObject* parent = engine::script_actions::FindTarget(engine(), container);
    // A container that is not found gives the same empty list as one without rows.
    if (!parent) return texts;
    for (int i = 0; i < parent->transform().childCount(); ++i) {
      engine::GameObject* row = parent->transform().GetChild(i)->gameObject();
      // A destroyed row can still hang under its parent for a while; counting it would mix the old
      // page with the new one.
      if (row->IsDestroyPending()) continue;
      engine::Transform* cell = row->transform().GetChild(column);
      // For a button cell the text sits on its first child. Any depth other than 0 goes down that
      // one level.
      if (depth) cell = cell->GetChild(0);
      texts.push_back(cell->gameObject()->GetComponent<engine::Text>()->text);
    }
    return texts;
  }
  std::vector<std::string> RowNumbers(const std::string& container = kAccountRows) { return Column(container, 0); }
  // Both ends are included: Numbers(21, 25) gives five texts.
  static std::vector<std::string> Numbers(int from, int to) {
    std::vector<std::string> n;
    for (int i = from; i <= to; ++i) n.push_back(std::to_string(i));
    return n;
  }
  void OpenComputer() {
    // Sets the purchase directly, so the computer can be used without passing the level and price
    // checks.
    Room().managerRoomSaveableData->isManagerRoomPurchased = true;
    Run("setup-tap ManagerRoomFixtures/ManagerComputer\nframes 1\n");
    ASSERT_TRUE(UIController::instance->managerRoom.MnagerComputerPanel.shown);
  }
  std::string MessageLine() { return UIController::instance->messages.instructionsText.text; }
};

// The gates are met one at a time, in the order tutorial, level, cash. Each tap therefore passes
// the gates opened so far and must be stopped by the next one, with that gate's own message.
TEST_F(ManagerRoom, PurchaseGatesAndTheExactPriceLeavesNoCash) {
  StartInFrontOfTheRoom();
  const std::string barrier = "setup-tap ManagerRoomFixtures/ManagerRoomLock/Barrier\nframes 2\n";
  const int cash = Player().playerCash;

  // The tutorial is still unfinished here, and that refusal comes first.
  Run(barrier);
  EXPECT_EQ(MessageLine(), "Follow Tutorial Instrucions!");
  EXPECT_FALSE(Room().IsPurchased());

  FinishLockerTutorial();
  Player().playerLevel = Room().unlockLevel - 1;
  Run(barrier);
  // The level refusal appears on the notification popup, not on the instruction line that the
  // tutorial refusal uses.
  EXPECT_EQ(UIController::instance->messages.notificationPopupPanel.text,
            "Manager Room Will Unlock At Level " + std::to_string(Room().unlockLevel));
  EXPECT_EQ(Player().playerCash, cash) << "nothing spent below the level";

  Player().playerLevel = Room().unlockLevel;
  // One unit short, the closest sum that must still be refused.
  Player().playerCash = Room().unlockPrice - 1;
  Run(barrier);
  EXPECT_TRUE(UIController::instance->messages.notEnoughCashPanel.shown);
  EXPECT_FALSE(Room().IsPurchased());

  Player().playerCash = Room().unlockPrice;
  // Level and cash were written directly, so the sign is brought up to date by hand before its
  // text is read.
  Room().UpdateManagerRoomLockStatus();
  EXPECT_EQ(Room().LockPriceText->text, "$" + std::to_string(Room().unlockPrice));
  // Kept so that the same object can be checked shut before the purchase and active after it.
  engine::GameObject* trigger = Room().managerDoorTrigger;
  EXPECT_FALSE(trigger->activeSelf()) << "the door stays shut before the purchase";
  Run(barrier);
  EXPECT_TRUE(Room().IsPurchased());
  // A player holding exactly the price can buy, and the whole sum is taken.
  EXPECT_EQ(Player().playerCash, 0);
  EXPECT_FALSE(Room().lockParent->activeSelf());
  EXPECT_TRUE(trigger->activeSelf());
  EXPECT_FALSE(engine().Find("ManagerRoomDoor")->GetComponent<DoorOpen>()->isLock) << "the door opens for its owner";
  EXPECT_EQ(MessageLine(), "Manager Room Unlocked!");
  EXPECT_FALSE(Room().OnPurchaseManagerRoom()) << "bought once";
}

// One level below the unlock level the sign names the level. The price takes its place once the
// level is reached, as the purchase test checks.
TEST_F(ManagerRoom, LockSignShowsTheLevelUntilItIsReached) {
  StartInFrontOfTheRoom();
  Player().playerLevel = Room().unlockLevel - 1;
  Room().UpdateManagerRoomLockStatus();
  EXPECT_EQ(Room().LockPriceText->text, "Level " + std::to_string(Room().unlockLevel));
  EXPECT_TRUE(Room().lockParent->activeSelf());
}

// 25 accounts make pages of 10, 10 and 5. The presses walk past both ends to show that the page
// number stays within them.
TEST_F(ManagerRoom, TwentyFiveAccountsPageByTenAndEndInNoMoreRecords) {
  StartInFrontOfTheRoom();
  SeedAccounts(25);
  OpenComputer();
  const std::string next = "press " + kPanel + "Listings/AccountsListing/Next\nframes 1\n";
  const std::string previous = "press " + kPanel + "Listings/AccountsListing/Previous\nframes 1\n";
  Run("press " + kPanel + "Options/Accounts\nframes 1\n");
  EXPECT_EQ(RowNumbers(), Numbers(1, 10));
  Run(previous);
  EXPECT_EQ(RowNumbers(), Numbers(1, 10)) << "previous on the first page stays there";
  EXPECT_NE(MessageLine(), "No More Records!");
  Run(next);
  EXPECT_EQ(RowNumbers(), Numbers(11, 20));
  Run(next);
  EXPECT_EQ(RowNumbers(), Numbers(21, 25));
  // A fourth page would be empty, so the press must leave the third one standing and only report
  // the end.
  Run(next);
  EXPECT_EQ(MessageLine(), "No More Records!");
  EXPECT_EQ(RowNumbers(), Numbers(21, 25));
  // This also shows that the refused press did not advance the page. Had it done so, going back
  // would land on rows 21 to 25 again.
  Run(previous);
  EXPECT_EQ(RowNumbers(), Numbers(11, 20));

  // The loan listing starts at its first page whatever page the accounts were on.
  SeedAccounts(3, 2);
  Run("press " + kPanel + "Listings/AccountsListing/Back\nframes 1\npress " + kPanel + "Options/Loans\nframes 1\n");
  // Three accounts exist but only two carry a loan, and the loan listing numbers its own rows from
  // 1.
  EXPECT_EQ(RowNumbers(kLoanRows), Numbers(1, 2));
  EXPECT_EQ(Column(kLoanRows, 6), (std::vector<std::string>{"Approved", "Approved"}));
  EXPECT_EQ(Column(kLoanRows, 5), (std::vector<std::string>{"$150", "$150"}));
  EXPECT_TRUE(RowNumbers().empty()) << "the account rows went with the listing";
}

TEST_F(ManagerRoom, AnEmptyTableShowsNoRowsAndClearsTheOldOnes) {
  StartInFrontOfTheRoom();
  SeedAccounts(3);
  OpenComputer();
  Run("press " + kPanel + "Options/Accounts\nframes 1\n");
  EXPECT_EQ(RowNumbers().size(), 3u);
  // The table is emptied while the listing is open; the listing is not told.
  SeedAccounts(0);
  // On the first page this press stays on that page but reads it again, which makes it a refresh.
  Run("press " + kPanel + "Listings/AccountsListing/Previous\nframes 1\n");
  EXPECT_TRUE(RowNumbers().empty()) << "no row is left to act on an account the page no longer lists";
  // An empty first page is not the end of a list, so the message for that must not appear.
  EXPECT_NE(MessageLine(), "No More Records!");
}

TEST_F(ManagerRoom, BlockThenUnblockFollowsTheDatabase) {
  StartInFrontOfTheRoom();
  SeedAccounts(2);
  OpenComputer();
  Run("press " + kPanel + "Options/Accounts\nframes 1\n");
  const std::string id = Column(kAccountRows, 1)[0];
  // The path gives no row number, and the checks below expect it to reach the first row.
  const std::string button = "press " + kAccountRows + "/AccountRow/BlockButton\nframes 1\n";
  EXPECT_EQ(Column(kAccountRows, 6, 1)[0], "Block");
  // The caption names what the next press will do, so a blocked account shows "Unblock".
  Run(button);
  EXPECT_EQ(Column(kAccountRows, 6, 1)[0], "Unblock");
  EXPECT_EQ(BankDataBase::instance->GetBlockedAccountsCount(), 1);
  Run(button);
  EXPECT_EQ(Column(kAccountRows, 6, 1)[0], "Block");
  EXPECT_EQ(BankDataBase::instance->GetBlockedAccountsCount(), 0);

  // A press on a row whose account is gone changes nothing and says so.
  SeedAccounts(0);
  Run(button);
  EXPECT_EQ(Column(kAccountRows, 6, 1)[0], "Block");
  EXPECT_EQ(MessageLine(), "Could Not Block The Account!");
}

TEST_F(ManagerRoom, TheBoughtRoomSurvivesARestartAfterASaveRun) {
  StartInFrontOfTheRoom();
  FinishLockerTutorial();
  Player().playerLevel = Room().unlockLevel;
  // Ten more than the price, so the purchase goes through with cash left over.
  Player().playerCash = Room().unlockPrice + 10;
  // The purchase comes first, then Home starts the save run, and the wait gives it time to finish.
  Run("setup-tap ManagerRoomFixtures/ManagerRoomLock/Barrier\nframes 2\npress Home\nwait 4\n");
  // Read from the saved file rather than from the live room, which would show the purchase even if
  // nothing had been written.
  auto saved = SerializationManager::LoadFile<ManagerRoomSaveableData>(ManagerRoomSaveableData::kKey);
  ASSERT_TRUE(saved);
  EXPECT_TRUE(saved->isManagerRoomPurchased);
}

}  // namespace
