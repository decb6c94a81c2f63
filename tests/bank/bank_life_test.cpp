// The bank's life in the real game scene: buying it at its sign, the preparation and readiness
// line, opening, and what a restart restores.
#include <gtest/gtest.h>

#include "bank/atm_machine.h"
#include "bank/bank_data_base.h"
#include "bank/bank_customer_manager.h"
#include "bank/ticket_machine.h"
#include "core/game_controller.h"
#include "core/serialization_manager.h"
#include "core/sound_controller.h"
#include "engine/graphics/text_mesh.h"
#include "premises/bank_chairs.h"
#include "engine/audio/audio_source.h"
#include "staff/employee_manager.h"
#include "support/bank_scene_test.h"

using namespace game;
using testing_support::BankSceneTest;

namespace {

// Three taps face the same price with one condition changed at a time: level short, cash short by
// one, then both met exactly. A refused tap must leave the bank unbought.
TEST_F(BankSceneTest, TheSignRefusesOneLevelOrOneDollarShortAndSellsForExactlyThePrice) {
  StartGame();
  BankManager::BankProperties& props = Bank().bankProperties;
  props.bankReqLevel = 3;
  props.bankPrice = 5000;
  // The sign's text follows the limits only when this runs, so it comes after both are set and
  // again after the level changes below.
  Bank().UpdateBankLockStatus();
  EXPECT_EQ(props.bankLockPriceText->text, "Level 3") << "the sign shows the level while it is out of reach";

  Player().playerLevel = 2;
  // Cash already equals the price here, so the level is the only possible ground for the refusal.
  Player().playerCash = 5000;
  ASSERT_EQ(Tap("BankSign"), "");
  EXPECT_EQ(Popup(), "Bank Will Unlock At Level 3");
  EXPECT_EQ(Events("bankUnlkBfLev"), 1);
  EXPECT_FALSE(Record().isBankPurchased);
  EXPECT_EQ(Player().playerCash, 5000);

  Player().playerLevel = 3;
  Bank().UpdateBankLockStatus();
  EXPECT_EQ(props.bankLockPriceText->text, "$5000");
  Player().playerCash = 4999;
  ASSERT_EQ(Tap("BankSign"), "");
  EXPECT_TRUE(Hud().messages.notEnoughCashPanel.shown);
  EXPECT_EQ(Events("NoCshBnK"), 1);
  EXPECT_FALSE(Record().isBankPurchased);

  Player().playerCash = 5000;
  // Read before the purchase, because the check below is on the gain and not on a fixed total.
  const int xp = Player().playerXP;
  // Half of 7 in whole numbers is 3, hence xp + 3 below. Cash falling from 5000 to exactly 0 shows
  // that the counter itself cost nothing.
  Bank().posCounters[0].Cost = 7;  // counter 0 comes with the bank: no cash, half its cost as XP
  ASSERT_EQ(Tap("BankSign"), "");
  EXPECT_TRUE(Record().isBankPurchased);
  EXPECT_TRUE(Record().isDoorOpen);
  EXPECT_EQ(Player().playerCash, 0);
  EXPECT_EQ(Player().playerXP, xp + 3);
  EXPECT_TRUE(Bank().posCounters[0].isActive);
  EXPECT_FALSE(Bank().posCounters[0].lockImage->activeSelf()) << "counter 0's barrier is gone";
  EXPECT_EQ(Record().activeCountersIndex, std::vector<int>{0});
  EXPECT_FALSE(props.bankWoodsLockParent->activeSelf()) << "the planks across the door are gone";
  EXPECT_FALSE(engine().Find("BankSign")) << "and with them the for-sale sign";
  EXPECT_EQ(Message(), "Bank Unlocked!");
  EXPECT_EQ(Events("bankunlocked"), 1);
  EXPECT_EQ(Events("Cc_0_prchsd"), 1);

  // Calls the purchase directly, since the sign can no longer be tapped. It must return false and
  // log no second event.
  EXPECT_FALSE(Bank().OnPurchaseBank());
  EXPECT_EQ(Events("bankunlocked"), 1) << "a bought bank is not bought again";
}

// Adds a machine of the given kind to the scene, as a placed one would be.
engine::GameObject* MakeMachine(engine::Engine& e, bool atm) {
  engine::GameObject* object = e.CreateObject(atm ? "Atm" : "TicketMachine");
  if (atm)
    object->AddComponent<AtmMachine>();
  else
    object->AddComponent<TicketMachine>();
  // The object is returned rather than the component, because AddNewMachine and RemoveMachine are
  // called with objects.
  return object;
}

// Each row of the table acts on the state left by the rows before it, so rows cannot be reordered
// or dropped without changing the lines expected after them.
TEST_F(BankSceneTest, TheProgressLineWalksThroughEveryPreparationStepToOpening) {
  StartGame();
  BuyBank();
  BankManager& bank = Bank();
  // Small totals set by hand keep the table short: two removals finish the trash and one finishes
  // the dust.
  bank.totalDustBinTrash = 2;
  bank.totalMopTrash = 1;
  // Progress is checked only while the player is around the bank, so this has to come before the
  // first row, whose act does nothing.
  bank.UpdateAroundBankTrigger(true);
  // The machines and chairs exist in the scene from here on but do not count yet. The line goes on
  // asking for them until they are added to the bank.
  engine::GameObject* atm = MakeMachine(engine(), true);
  engine::GameObject* ticket = MakeMachine(engine(), false);
  engine::GameObject* chairs = engine().CreateObject("Chairs");
  chairs->AddComponent<BankChairs>();

  // One row: the action to run, the progress text expected right after it, and whether the record
  // must then call the bank ready.
  struct Step {
    std::function<void()> act;
    std::string line;
    bool ready;
  };
  // The ticket machine is first added alone to show that the ATM is asked for before it, then
  // taken out again so that its own line can appear. The comma runs the removal before the ATM is
  // added. With 10 accounts recorded, the line is expected to keep its earlier 3/10 text.
  const Step steps[] = {
      {[] {}, "Dispose of Trash in Dustbin (0/2)", false},
      {[&] { bank.OnRemoveDustBinTrash(); }, "Dispose of Trash in Dustbin (1/2)", false},
      {[&] { bank.OnRemoveDustBinTrash(); }, "Clean Dust with Mop (0/1)", false},
      {[&] { bank.OnRemoveMopDust(); }, "Use the Store to order Atm Machine And Placed In Bank", false},
      {[&] { bank.AddNewMachine(ticket); }, "Use the Store to order Atm Machine And Placed In Bank", false},
      {[&] { bank.RemoveMachine(ticket), bank.AddNewMachine(atm); }, "Use the Store to order Ticket Machine And Placed In Bank", false},
      {[&] { bank.AddNewMachine(ticket); }, "Use the Store to order Bank Chairs And Placed In Bank", false},
      {[&] { bank.AddNewBankChairs(chairs); }, "Open  To Serve Customers", true},
      {[&] { Record().OpenAccCustomerServed = 3, GameController::instance->OnOpenBank(true); }, "New Account Open (3/10)", true},
      {[&] { Record().OpenAccCustomerServed = 10, bank.CheckBankProgress(true); }, "New Account Open (3/10)", true},
      {[&] { bank.RemoveBankChairs(chairs); }, "Use the Store to order Bank Chairs And Placed In Bank", false},
  };
  for (const Step& s : steps) {
    s.act();
    EXPECT_EQ(ProgressLine(), s.line);
    EXPECT_EQ(Record().isBankReady, s.ready) << s.line;
  }
  EXPECT_TRUE(bank.IsBusinessOpend()) << "an open bank stays open when it stops being ready";
  EXPECT_TRUE(bank.bankCustomerManager->startSpawning);
  EXPECT_EQ(Record().dustBinTrashCounter, 2) << "written once the last piece is gone";
  EXPECT_EQ(Record().mopTrashCounter, 1);

  // The last row left only the chairs missing, so putting them back would make the bank ready if
  // progress were still being checked.
  bank.UpdateAroundBankTrigger(false);
  EXPECT_FALSE(Hud().counters.gameProgressContainer.shown);
  bank.AddNewBankChairs(chairs);
  EXPECT_FALSE(Record().isBankReady) << "nothing is checked while the player is outside";
  EXPECT_FALSE(Hud().counters.gameProgressContainer.shown);
}

// At the first call the level, the purchase and the preparation are all missing, so the message
// shows which is tested first. Each later step lifts one obstacle and uncovers the next.
TEST_F(BankSceneTest, OpeningAsksForTheLevelThePurchaseAndThePreparationInThatOrder) {
  StartGame();
  Bank().bankProperties.bankReqLevel = 2;
  EXPECT_FALSE(Bank().CanOpenBank());
  EXPECT_EQ(Message(), "Bank Will Unlock At Level 2");
  Bank().bankProperties.bankReqLevel = 1;
  EXPECT_FALSE(Bank().CanOpenBank());
  EXPECT_EQ(Message(), "Purchase Bank First!");
  BuyBank();
  EXPECT_FALSE(Bank().CanOpenBank());
  EXPECT_EQ(Message(), "Prepare Bank First!");
  // Sets the flag directly instead of going through trash, dust and furniture, as CanOpenBank goes
  // by the recorded readiness.
  Record().isBankReady = true;
  EXPECT_TRUE(Bank().CanOpenBank());
}

TEST_F(BankSceneTest, GoingHomeSavesTheBoughtBankAndTheNextStartRestoresItWithTheAuthoredPrices) {
  StartGame();
  BuyBank();
  // A fee of 12 lies inside the accepted range, so it must come back unchanged and not clamped.
  Record().accountOpenFee = 12;
  Bank().OnAdWatchSuccess(1);
  GameController::instance->SaveData(true);

  // Reads the file back before the restart, so a fault in writing shows up apart from a fault in
  // restoring.
  BankManager::BankSavableData saved = *SerializationManager::LoadFile<BankManager::BankSavableData>(BankManager::BankSavableData::kKey);
  EXPECT_TRUE(saved.isBankPurchased);
  EXPECT_EQ(saved.activeCountersIndex, std::vector<int>{0});
  EXPECT_EQ(saved.accountOpenFee, 12);

  // Must be read before the price is lowered, since ResetUnlockPrice changes the cost of this same
  // counter.
  const int authoredCost = Bank().posCounters[1].Cost;
  Bank().ResetUnlockPrice(100, 1);
  BootMenu();
  EnterGame();
  StepUntilStarted();
  EXPECT_TRUE(Record().isBankPurchased);
  EXPECT_TRUE(Bank().posCounters[0].isActive);
  EXPECT_FALSE(Bank().posCounters[1].isActive);
  EXPECT_FALSE(Bank().bankProperties.bankWoodsLockParent->activeSelf());
  EXPECT_EQ(Bank().posCounters[1].Cost, authoredCost) << "watched videos and lowered prices last for the run only";
  EXPECT_EQ(Bank().GetTotalAdsWatchedToUnlockCounter(1), 0);
}

// Two reloads are compared: one with a single piece of trash left, one with the trash finished and
// the dust just begun. Only a completed step survives.
TEST_F(BankSceneTest, AReloadHalfwayThroughTheTrashBringsItAllBackAndAFinishedStepStaysDone) {
  StartGame();
  BuyBank();
  engine::GameObject* trash = Bank().bankProperties.bankTrashContainer;
  engine::GameObject* dust = Bank().bankProperties.bankDustContainer;
  ASSERT_NE(trash, nullptr);
  ASSERT_NE(dust, nullptr);
  const int pieces = trash->transform().childCount();
  const int spots = dust->transform().childCount();
  // With a single piece, removing all but one would remove nothing. With a single spot, one mop
  // stroke would already finish the dust.
  ASSERT_GT(pieces, 1);
  ASSERT_GT(spots, 1);
  EXPECT_EQ(Bank().totalDustBinTrash, pieces) << "counted from the hall's trash at start-up";
  // With 4 pieces this removes 3. The record still says 0, because the counter is written only
  // when the last piece goes.
  for (int i = 0; i < pieces - 1; ++i) Bank().OnRemoveDustBinTrash();
  EXPECT_EQ(Record().dustBinTrashCounter, 0) << "part-way progress is not saved";
  GameController::instance->SaveData(true);

  BootMenu();
  EnterGame();
  StepUntilStarted();
  // The reload built the scene again, so the container is fetched anew; the pointer taken before
  // belongs to the previous run.
  trash = Bank().bankProperties.bankTrashContainer;
  for (int i = 0; i < pieces; ++i) EXPECT_TRUE(trash->transform().GetChild(i)->gameObject()->activeSelf()) << i;
  Bank().UpdateAroundBankTrigger(true);
  EXPECT_EQ(ProgressLine(), "Dispose of Trash in Dustbin (0/" + std::to_string(pieces) + ")");

  // The count began again at 0 after the reload, so the full number of removals is needed before
  // the mop step becomes current.
  for (int i = 0; i < pieces; ++i) Bank().OnRemoveDustBinTrash();
  Bank().OnRemoveMopDust();
  EXPECT_EQ(ProgressLine(), "Clean Dust with Mop (1/" + std::to_string(spots) + ")");
  GameController::instance->SaveData(true);
  BootMenu();
  EnterGame();
  StepUntilStarted();
  trash = Bank().bankProperties.bankTrashContainer;
  dust = Bank().bankProperties.bankDustContainer;
  for (int i = 0; i < pieces; ++i) EXPECT_FALSE(trash->transform().GetChild(i)->gameObject()->activeSelf()) << i;
  // One spot was cleaned before the save, but the step was unfinished, so every spot is back and
  // the line restarts at 0.
  for (int i = 0; i < spots; ++i) EXPECT_TRUE(dust->transform().GetChild(i)->gameObject()->activeSelf()) << i;
  Bank().UpdateAroundBankTrigger(true);
  EXPECT_EQ(ProgressLine(), "Clean Dust with Mop (0/" + std::to_string(spots) + ")");
}

TEST_F(BankSceneTest, AStartUpWithTwentyHandledVisitorsSavedStartsTheCountAgainAndNineteenIsKept) {
  // 19 is the last value kept, 20 the first that resets, and 35 shows that anything beyond resets
  // as well.
  for (int served : {19, 20, 35}) {
    BootMenu();
    BankManager::BankSavableData saved;
    saved.TotalCustomerServed = served;
    // Written between the menu and the game, so that start-up reads this record.
    ASSERT_TRUE(SerializationManager::Save(saved, BankManager::BankSavableData::kKey));
    EnterGame();
    StepUntilStarted();
    EXPECT_EQ(Record().TotalCustomerServed, served >= 20 ? 0 : served) << served;
  }
}

TEST_F(BankSceneTest, ADamagedRecordsFeeIsClampedAndSavedCountersOutsideTheRowAreSkipped) {
  BootMenu();
  BankManager::BankSavableData saved;
  saved.isBankPurchased = true;
  saved.accountOpenFee = 95;
  // 99 lies past the row and -1 before it. The valid 2 stands after them to prove that loading
  // skips a bad index and carries on.
  saved.activeCountersIndex = {0, 99, -1, 2};
  saved.CounterReadyForTeller = true;
  ASSERT_TRUE(SerializationManager::Save(saved, BankManager::BankSavableData::kKey));
  // Has to exist before the game is entered, because the messages checked below are logged during
  // start-up.
  engine::LogCapture log;
  EnterGame();
  StepUntilStarted();
  // The saved 95 is cut to the upper limit of 20.
  EXPECT_EQ(Record().accountOpenFee, 20);
  EXPECT_TRUE(log.Contains("account-opening fee 95"));
  EXPECT_TRUE(log.Contains("saved counter 99"));
  EXPECT_TRUE(log.Contains("saved counter -1"));
  for (size_t i = 0; i < Bank().posCounters.size(); ++i)
    EXPECT_EQ(Bank().posCounters[i].isActive, i == 0 || i == 2) << i;
  EXPECT_TRUE(EmployeeManager::Instance->IsDeptWorkPlaceUnlocked(EmployeeType::Teller, 0))
      << "a restored withdrawal counter whose teller condition holds opens the teller's work place";
  EXPECT_FALSE(EmployeeManager::Instance->IsDeptWorkPlaceUnlocked(EmployeeType::ServiceOfficer, 0));
}

TEST_F(BankSceneTest, TheAccountFeeEarningNeverOverflows) {
  StartGame();
  Record().accountOpenFee = 20;
  EXPECT_EQ(Bank().AccountOpenEarning(1000), 200);
  // 20 percent of 2147483647 is 429496729.4, cut to 429496729. Multiplying by 20 first gives
  // 42949672940, which does not fit in 32 bits.
  EXPECT_EQ(Bank().AccountOpenEarning(2147483647), 429496729);
  // A negative amount earns nothing rather than a negative sum.
  EXPECT_EQ(Bank().AccountOpenEarning(-50), 0);
  Record().accountOpenFee = 0;
  EXPECT_EQ(Bank().AccountOpenEarning(1000), 10) << "a fee below 1 counts as 1";
}

TEST_F(BankSceneTest, TheNameGoesOnEverySignAndTheMusicPlaysInsideTheBank) {
  StartGame();
  GameController::instance->UpdateBankName("Harbour Savings");
  for (auto& label : Bank().bankNameTexts) EXPECT_EQ(label->text, "Harbour Savings");
  engine::AudioSource* music = Bank().bankProperties.BankMusicAudioSource;
  ASSERT_NE(music, nullptr);
  ASSERT_NE(music->clip, nullptr) << "the bank's music clip is in the assets";
  Bank().PlayBankMusic();
  EXPECT_TRUE(music->isPlaying());
  Bank().PlayBankMusic();
  EXPECT_EQ(music->voices().size(), 1u) << "a playing source is not restarted";
  Bank().StopBankMusic();
  EXPECT_FALSE(music->isPlaying());

  Bank().PlayBankMusic();
  SoundController::instance->OnMusicChanged(0);
  EXPECT_FALSE(music->isPlaying()) << "switching music off silences the bank's music too";
  // Asking again while music is off must stay silent, so the setting counts at each request and
  // not only at the moment of switching.
  Bank().PlayBankMusic();
  EXPECT_FALSE(music->isPlaying());
}


// Start-up takes the larger of the saved count and the opening rows, up to a limit: 2 against 5
// gives 5, 9 against 5 stays 9, and 25 rows stop at the limit.
TEST_F(BankSceneTest, OpenedAccountsWhoseRowsOutlivedAnUnsavedRecordAreCountedAtTheNextStart) {
  StartGame();
  Record().OpenAccCustomerServed = 2;
  GameController::instance->SaveData(true);
  // Openings after the save: their rows commit, the record dies with the run. A loan's row is no opening.
  ASSERT_NE(BankDataBase::instance, nullptr);
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(BankDataBase::instance->InsertDataIntoAccounts("", "Ann", 600, 0, "female"));
  // The fourth argument is 300 here and 0 in the opening rows. Six rows exist, yet only five are
  // counted.
  ASSERT_TRUE(BankDataBase::instance->InsertDataIntoAccounts("", "Bob", 600, 300, "male"));
  engine::LogCapture log;
  // No save comes before this restart, so the record on disk still says 2.
  BootMenu();
  EnterGame();
  StepUntilStarted();
  EXPECT_EQ(Record().OpenAccCustomerServed, 5) << "the rows, not the stale record, say how many were opened";
  EXPECT_TRUE(log.Contains("counted 2 opened accounts but the accounts database holds 5"));

  // A record ahead of the rows (a clerk's openings write none) keeps its count; many rows stop at the gate's end.
  Record().OpenAccCustomerServed = 9;
  GameController::instance->SaveData(true);
  BootMenu();
  EnterGame();
  StepUntilStarted();
  EXPECT_EQ(Record().OpenAccCustomerServed, 9);
  // Adds to the five opening rows already stored, making 25, well above the recorded 9.
  for (int i = 0; i < 20; ++i) ASSERT_TRUE(BankDataBase::instance->InsertDataIntoAccounts("", "Ann", 600, 0, "female"));
  BootMenu();
  EnterGame();
  StepUntilStarted();
  EXPECT_EQ(Record().OpenAccCustomerServed, BankManager::kAccountsToUnlockCounters + 1);
}

}  // namespace
