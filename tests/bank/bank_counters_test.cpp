// The bank's counters in the real game scene: seats for visitors, unlocking at the counter points
// for cash or by rewarded videos, their gates, and the staff work places they open.
#include <gtest/gtest.h>

#include "bank/bank_reception_computer.h"
#include "core/game_controller.h"
#include "core/level_manager.h"
#include "engine/audio/audio_source.h"
#include "engine/graphics/text_mesh.h"
#include "premises/counter_unlock_gates.h"
#include "premises/unlock_counter_by_ads.h"
#include "services/internet_connectivity.h"
#include "staff/employee_manager.h"
#include "support/bank_scene_test.h"
#include "ui/game_tutorial_manager.h"
#include "ui/ui_controller.h"

using namespace game;
using testing_support::BankSceneTest;

namespace {

// The whole HUD hub, for the panels it keeps itself.
game::UIController& Ui() { return *game::UIController::instance; }

// Puts the bank scene into a chosen state by writing record, player and counter fields directly,
// then acts mostly through taps on named scene points and reads back flags, texts, cash and logged
// events. The helpers build on each other: StartWithCountersAvailable clears the conditions that
// refuse an unlock, and WatchVideoFor then needs a counter whose video point can be tapped. Tests
// that lower their own cost, level or cash do so after that start.
class CounterTest : public BankSceneTest {
 protected:
  // A bought bank whose other counters may be unlocked: ten accounts open, tutorial done.
  void StartWithCountersAvailable() {
    // The order matters: the scene must run before its singletons are reached, and OnLevelUpdate
    // comes last so that it works from level 10. The level is written straight to the field, so
    // the bank is told by hand. Ten accounts is the smallest count that passes, as nine is refused
    // in the gates test.
    StartGame();
    BuyBank();
    Record().OpenAccCustomerServed = 10;
    GameTutorialManager::instance->isTutorialComplete = true;
    Player().playerLevel = 10;
    Bank().OnLevelUpdate();
  }
  // The index is not checked, and a negative one would turn into a huge size_t, so callers must
  // stay within posCounters.
  BankManager::BankPosCounters& Counter(int i) { return Bank().posCounters[static_cast<size_t>(i)]; }
  std::string PriceText(int i) { return Counter(i).lockPriceTexts[0]->text; }
  // Taps the counter's video point and waits for the scripted video to end.
  void WatchVideoFor(int counter) {
    // The count from before the tap lets the wait end on growth, whatever was watched earlier. The
    // isActive half covers the last video, which unlocks the counter. A failed ASSERT leaves only
    // this helper, and the calling test carries on.
    const int before = Bank().GetTotalAdsWatchedToUnlockCounter(counter);
    ASSERT_EQ(Tap("CounterAdUnlock_" + std::to_string(counter)), "");
    ASSERT_TRUE(StepUntil([&] { return Bank().GetTotalAdsWatchedToUnlockCounter(counter) > before || Counter(counter).isActive; },
                          10 * 60));
  }
};

TEST_F(CounterTest, TheContentHasSixCountersInTheirMeaningsAndCounterZeroComesFreeWithTheBank) {
  StartGame();
  using Action = BankManager::BankPosCounters::CounterAction;
  // The position in this array is the counter's index, so reordering it changes which counter each
  // action is expected on.
  const Action actions[] = {Action::OpenAccount, Action::DepositAmount, Action::WithdrawAmount,
                            Action::LockerCounter, Action::BillingCounter, Action::LoanCounter};
  // Both sizes are asserted, not just expected, because the loop below indexes both lists up to 5.
  ASSERT_EQ(Bank().posCounters.size(), 6u);
  ASSERT_EQ(Bank().bankCounter.size(), 6u);
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(Counter(i).action, actions[i]) << i;
    EXPECT_EQ(Counter(i).counterId, i);
    EXPECT_EQ(Counter(i).Reception->counterId, i) << "start-up numbers the computers";
    EXPECT_EQ(Bank().GetCounter(i), Bank().bankCounter[static_cast<size_t>(i)].get());
    EXPECT_TRUE(Counter(i).lockImage->activeSelf()) << "locked until bought";
    EXPECT_NE(Counter(i).servingPoint, nullptr);
  }
  // A cost of zero and a level no higher than the bank's own mean that whoever can buy the bank
  // also meets the terms of counter 0.
  EXPECT_EQ(Counter(0).Cost, 0);
  EXPECT_LE(Counter(0).requiredLevelToUnlock, Bank().bankProperties.bankReqLevel);
  EXPECT_LE(Bank().bankProperties.bankPrice, 7200) << "a new player can buy the bank";
  EXPECT_EQ(Bank().GetCounterType(0), static_cast<int>(BankCounterType::AccountOpening));
  EXPECT_EQ(Bank().GetCounterType(1), static_cast<int>(BankCounterType::Deposit));
  // An index outside the row gives -1 instead of a type.
  EXPECT_EQ(Bank().GetCounterType(42), -1);
  // While the level is not reached, the price text names the level needed and not the cost.
  EXPECT_EQ(PriceText(1), "Level " + std::to_string(Counter(1).requiredLevelToUnlock));
}

// Each row sets the flags, asks GetCounterPoint for a seat and compares the returned index. A
// successful call also marks the counter occupied, which ReleaseServingPoint undoes.
TEST_F(CounterTest, ASeatGoesToTheLowestFreeActiveCounterAndNoneWhenAllAreTaken) {
  StartGame();
  struct Case {
    std::vector<std::pair<bool, bool>> activeOccupied;  // counters 0, 1, 2, ...
    int expected;
  };
  // In the first row counter 0 is taken while 1 and 2 are both free, so the lower index 1 wins. In
  // the third, 0 and 2 are unoccupied but inactive and 1 is taken, which leaves 3.
  const Case cases[] = {
      {{{true, true}, {true, false}, {true, false}}, 1},
      {{{true, true}, {true, true}, {true, true}}, -1},
      {{{false, false}, {true, true}, {false, false}, {true, false}}, 3},
      {{{false, false}, {false, false}}, -1},
  };
  for (const Case& c : cases) {
    for (size_t i = 0; i < Bank().posCounters.size(); ++i) {
      // Counters beyond the end of a row are set inactive and free, so nothing from the row before
      // or from the scene can offer a seat.
      const auto flags = i < c.activeOccupied.size() ? c.activeOccupied[i] : std::pair{false, false};
      Bank().posCounters[i].isActive = flags.first;
      Bank().posCounters[i].isOccupied = flags.second;
    }
    auto [seat, index] = Bank().GetCounterPoint();
    EXPECT_EQ(index, c.expected);
    if (c.expected < 0) {
      EXPECT_EQ(seat, nullptr);
      // Without a seat there is no index to look up or release, and Counter(-1) would read outside
      // the list.
      continue;
    }
    EXPECT_EQ(seat, &Counter(c.expected).servingPoint->transform());
    EXPECT_TRUE(Counter(c.expected).isOccupied);
    Bank().ReleaseServingPoint(c.expected);
    EXPECT_FALSE(Counter(c.expected).isOccupied);
  }
  Bank().ReleaseServingPoint(17);  // out of the row: logged, nothing else
}

TEST_F(CounterTest, TheCashPointUnlocksWithExactlyTheCostAndLevelAndGivesHalfTheCostAsXp) {
  StartWithCountersAvailable();
  // An odd cost shows the rounding of the XP: half of 7 is given as 3.
  Counter(1).Cost = 7;
  Counter(1).requiredLevelToUnlock = 2;

  // The cash already covers the cost here, so only the level can be the reason for the refusal.
  Player().playerLevel = 1;
  Player().playerCash = 7;
  ASSERT_EQ(Tap("CounterUnlock_1"), "");
  EXPECT_EQ(Popup(), "Bank Will Unlock At Level 2");
  EXPECT_EQ(Events("CcUnlkBfLev_1"), 1);
  ClearPopup();

  Player().playerLevel = 2;
  // One short of the cost, with the level now met, so only the cash can refuse.
  Player().playerCash = 6;
  ASSERT_EQ(Tap("CounterUnlock_1"), "");
  EXPECT_TRUE(Ui().messages.notEnoughCashPanel.shown);
  EXPECT_EQ(Events("NoCshCcMchn_1"), 1);
  EXPECT_FALSE(Counter(1).isActive);

  Player().playerCash = 7;
  const int xp = Player().playerXP;
  ASSERT_EQ(Tap("CounterUnlock_1"), "");
  EXPECT_TRUE(Counter(1).isActive);
  EXPECT_EQ(Player().playerCash, 0);
  EXPECT_EQ(Player().playerXP, xp + 3);
  EXPECT_EQ(Message(), "Bank Cash Counter Unlocked!");
  EXPECT_EQ(Events("Cc_1_prchsd"), 1);
  EXPECT_FALSE(Counter(1).lockImage->activeSelf());
  // The saved list holds counter 0 as well, because it came with the bank.
  EXPECT_EQ(Record().activeCountersIndex, (std::vector<int>{0, 1}));
  EXPECT_FALSE(Bank().UnlockCashCounter(1)) << "an active counter is not unlocked twice";
  // 6 is one past the last index and -1 lies before the first. Both are refused with false.
  EXPECT_FALSE(Bank().UnlockCashCounter(6));
  EXPECT_FALSE(Bank().UnlockCashCounter(-1));
}

TEST_F(CounterTest, TheCounterPointsGatesRefuseInOrder) {
  StartGame();
  BuyBank();
  GameTutorialManager& tutorial = *GameTutorialManager::instance;
  // Level and cash are far above what is needed, so a refusal below must come from the gate under
  // test.
  Player().playerLevel = 20;
  Player().playerCash = 100000;
  Bank().OnLevelUpdate();
  struct Case {
    int accounts;
    bool tutorialDone;
    bool holding;
    std::string point;
    std::string message;  // on the message line, or the hover line for busy hands
  };
  // Each row fails exactly one condition: too few accounts in the first two, the unfinished
  // tutorial in the next two, full hands in the last. Cash points and video points share the first
  // two gates.
  const Case cases[] = {
      {9, true, false, "CounterUnlock_1", "Open Atleast Ten New Bank Accounts First!"},
      {9, true, false, "CounterAdUnlock_2", "Open Atleast Ten New Bank Accounts First!"},
      {10, false, false, "CounterUnlock_1", "Follow Tutorial Instrucions!"},
      {10, false, false, "CounterAdUnlock_3", "Follow Tutorial Instrucions!"},
      {10, true, true, "CounterUnlock_2", CounterUnlockGates::kHandsBusy},
  };
  for (const Case& c : cases) {
    Record().OpenAccCustomerServed = c.accounts;
    tutorial.isTutorialComplete = c.tutorialDone;
    // Any object will do as the held tool, and the bank's own is at hand. Null means empty hands.
    GameController::instance->currentPickedTool = c.holding ? Bank().gameObject() : nullptr;
    // Rows one and two expect the same text, so the line is emptied to keep the second from
    // passing on what the first left there.
    Ui().messages.instructionsText.text.clear();
    ASSERT_EQ(Tap(c.point), "");
    EXPECT_EQ(c.holding ? Ui().messages.hoverItemNameText.text : Message(), c.message) << c.point << " " << c.accounts;
    // The loop starts at 1 because counter 0 is already active with the bank.
    for (int i = 1; i < 6; ++i) EXPECT_FALSE(Counter(i).isActive) << c.point;
  }
  // The last row leaves a tool in hand and must be undone before the tap that should succeed.
  GameController::instance->currentPickedTool = nullptr;
  Record().OpenAccCustomerServed = 10;
  tutorial.isTutorialComplete = true;
  ASSERT_EQ(Tap("CounterUnlock_2"), "");
  EXPECT_TRUE(Counter(2).isActive) << "with every gate passed the hub unlocks it";
}

TEST_F(CounterTest, ThreeVideosTakeTheDepositCounterDownByAThirdEachAndTheLastUnlocksForNothing) {
  StartWithCountersAvailable();
  // The authored numbers are asserted first since the prices below follow from them: 1500 over 3
  // videos is 500 each, giving 1000, then 500, then nothing.
  ASSERT_EQ(Counter(1).Cost, 1500);
  ASSERT_EQ(Counter(1).AdPoint()->requiredRVToUnlocked, 3);
  EXPECT_EQ(Counter(1).AdPoint()->unitPricePerAd, 500);
  EXPECT_TRUE(Counter(1).unlockByAdCollider->activeInHierarchy()) << "shown once the level is reached";
  Player().playerCash = 0;
  const int xp = Player().playerXP;

  for (const char* expected : {"$1000", "$500"}) {
    WatchVideoFor(1);
    EXPECT_EQ(PriceText(1), expected);
  }
  // Despite its name the text shows the videos still to watch: 3 needed less 2 watched is 1.
  EXPECT_EQ(Counter(1).totalAdsWatchedToUnlockCounterText->text, "1");
  EXPECT_FALSE(Counter(1).isActive);
  WatchVideoFor(1);
  EXPECT_TRUE(Counter(1).isActive);
  EXPECT_EQ(Player().playerCash, 0);
  EXPECT_EQ(Player().playerXP, xp) << "a counter unlocked by videos gives no XP";
  EXPECT_EQ(Events("counterunlockedbyrv"), 1);
  EXPECT_EQ(Events("wathingadforroomunlock"), 3);
}

// A level-up between videos prices a counter from its authored price again: the videos already
// watched are taken off once, however many level-ups come.
TEST_F(CounterTest, LevelUpsBetweenVideosKeepThePriceTheVideosLeft) {
  StartWithCountersAvailable();
  struct Case {
    int counter;
    int authored, videosNeeded;  // as authored
    int watched;
    const char* price;
    const char* left;
  };
  // Counter 3 costs 4000 over 4 videos, 1000 each, so one video leaves $3000 and 3 to go. Counter
  // 2 has none watched and must keep its full price.
  const Case cases[] = {
      {1, 1500, 3, 2, "$500", "1"},
      {2, 2500, 3, 0, "$2500", "3"},
      {3, 4000, 4, 1, "$3000", "3"},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(Counter(c.counter).Cost, c.authored);
    ASSERT_EQ(Counter(c.counter).AdPoint()->requiredRVToUnlocked, c.videosNeeded);
    for (int i = 0; i < c.watched; ++i) WatchVideoFor(c.counter);
  }
  // Two level-ups in a row would expose a deduction made again each time: counter 3 would drop
  // below $3000.
  LevelManager::Instance->LevelUp();
  LevelManager::Instance->LevelUp();
  for (const Case& c : cases) {
    engine::TextMesh* price = Counter(c.counter).lockPriceTexts[0].get();
    EXPECT_TRUE(price->gameObject()->activeInHierarchy()) << c.counter;
    EXPECT_EQ(price->text, c.price) << "counter " << c.counter << " after " << c.watched << " videos";
    EXPECT_EQ(Counter(c.counter).totalAdsWatchedToUnlockCounterText->text, c.left) << c.counter;
  }
  // The last video still unlocks the counter for nothing.
  Player().playerCash = 0;
  // Counter 1 has had two of its three videos, so this one completes it.
  WatchVideoFor(1);
  EXPECT_TRUE(Counter(1).isActive);
  EXPECT_EQ(Player().playerCash, 0);
}

TEST_F(CounterTest, WithoutInternetTheVideoPointOpensTheNoInternetPanelAndPlaysNothing) {
  StartWithCountersAvailable();
  ASSERT_NE(InternetConnectivity::instance, nullptr);
  InternetConnectivity::instance->InterNetAvailable = false;  // the last probe found no network
  Step();
  ASSERT_EQ(Tap("CounterAdUnlock_1"), "");
  EXPECT_TRUE(Ui().turnInternetOnPanel.shown);
  EXPECT_EQ(Events("roomunlockwithad_no_net"), 1);
  EXPECT_EQ(Events("wathingadforroomunlock"), 0);
  // The wait gives a video that started after all the time to be counted before the total is
  // checked.
  StepSeconds(5);
  EXPECT_EQ(Bank().GetTotalAdsWatchedToUnlockCounter(1), 0);
}

TEST_F(CounterTest, StaffWorkPlacesOpenOnlyWhenTheirCounterIsReady) {
  StartGame();
  EmployeeManager& staff = *EmployeeManager::Instance;
  Record().OpenAccCustomerServed = 9;
  Bank().CounterUnlockForEmployee(0);
  EXPECT_FALSE(staff.IsDeptWorkPlaceUnlocked(EmployeeType::ServiceOfficer, 0));
  Record().OpenAccCustomerServed = 10;
  Bank().CounterUnlockForEmployee(0);
  EXPECT_TRUE(staff.IsDeptWorkPlaceUnlocked(EmployeeType::ServiceOfficer, 0));

  // Pointers to members let one loop set a different saved flag for each role. Entry i - 1 belongs
  // to counter i, so the order here must follow the counters.
  const std::pair<bool BankManager::BankSavableData::*, EmployeeType> flags[] = {
      {&BankManager::BankSavableData::CounterReadyForCashierOfficer, EmployeeType::CashierOfficer},
      {&BankManager::BankSavableData::CounterReadyForTeller, EmployeeType::Teller},
      {&BankManager::BankSavableData::CounterReadyForOpOfficer, EmployeeType::OperationsOfficer}};
  for (int i = 1; i <= 3; ++i) {
    const auto [flag, role] = flags[i - 1];
    // The first call runs with the flag still unset, showing that the call alone opens no work
    // place.
    Bank().CounterUnlockForEmployee(i);
    EXPECT_FALSE(staff.IsDeptWorkPlaceUnlocked(role, 0)) << i;
    Record().*flag = true;
    Bank().CounterUnlockForEmployee(i);
    EXPECT_TRUE(staff.IsDeptWorkPlaceUnlocked(role, 0)) << i;
  }
  // Neither call has a result to check. They must simply return for a counter without staff and
  // for a negative index.
  Bank().CounterUnlockForEmployee(4);  // billing and loans have no staff
  Bank().CounterUnlockForEmployee(-3);

  engine::GameObject* cashier = engine().CreateObject("Cashier");
  Bank().AddCashierToCounter(1, cashier);
  EXPECT_EQ(Bank().GiveCashierRef(1), cashier);
  Bank().RemoveCashierFromCounter(1);
  EXPECT_EQ(Bank().GiveCashierRef(1), nullptr);
  // The capture has to exist before the call whose message it should catch.
  engine::LogCapture log;
  Bank().AddCashierToCounter(2, nullptr);
  EXPECT_TRUE(log.Contains("cashier is null"));
}

}  // namespace
