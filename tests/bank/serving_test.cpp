// Serving at the counters in the real game scene: a visitor seated at a counter as the spawner
// seats it, the player in the seat by a tap on the computer, and the HUD's buttons pressed.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>

#include "bank/bank_brief_case.h"
#include "bank/bank_lockers_items.h"
#include "bank/bank_customer.h"
#include "bank/bank_data_base.h"
#include "bank/bank_reception_computer.h"
#include "bank/bank_reception_identity.h"
#include "bank/bank_reception_screens.h"
#include "bank/bank_reception_serving.h"
#include "bank/deposit_notes.h"
#include "bank/loan_application.h"
#include "bank/money_box.h"
#include "engine/core/engine.h"
#include "engine/core/scene_loader.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/graphics/text_mesh.h"
#include "support/bank_scene_test.h"
#include "ui/bank_reception_ui.h"
#include "ui/game_tutorial_manager.h"

using namespace game;

namespace {

// What a visitor comes for. The action text is copied to the visitor unchanged, so it must match
// what the game compares with. The default gender lets tests write just {"Open Account", 2500}.
struct Visit {
  const char* action;
  int amount;
  Gender gender = Gender::Female;
};

// Each test takes the player to a counter seat, seats a visitor there directly instead of waiting
// for the spawner, and then presses the HUD's buttons or calls the computer's confirm. Results are
// read as differences in cash, XP and database rows, together with the logged events and the
// message line.
class Serving : public testing_support::BankSceneTest {
 protected:
  void SetUp() override {
    // The base set-up and the game start come first, since the lines after them use objects of the
    // running scene. The tutorial is marked complete so that it does not hold up serving.
    BankSceneTest::SetUp();
    StartGame();
    GameTutorialManager::instance->isTutorialComplete = true;
    BuyBank();
  }

  BankReceptionUI& CounterHud() { return *BankReceptionUI::instance; }
  // The tests use counter 0 for new accounts, 1 for deposits, 2 for withdrawals, 3 for lockers and
  // 5 for loans.
  BankReceptionComputer& Computer(int counter) { return *Bank().posCounters[static_cast<size_t>(counter)].Reception; }

  // A visitor of the given request seated at the counter, as one who has walked there and sat down.
  BankCustomer& SeatVisitor(int counter, const Visit& visit) {
    engine::Transform& seat = Bank().posCounters[static_cast<size_t>(counter)].servingPoint->transform();
    engine::GameObject* root = engine().Instantiate("bank_customer_female_0", seat.position(), seat.rotation());
    auto* visitor = root->GetComponentInChildren<BankCustomer>();
    // Marks the walk as already done. The request and the name are filled in as well before the
    // visitor is handed to the computer.
    visitor->customerStatus = BankCustomer::CustomerStatus::AtCounter;
    visitor->counterIndex = counter;
    visitor->selectedAction = visit.action;
    visitor->totalAmount = visit.amount;
    visitor->customerName = "Iris";
    visitor->customerLastName = "Vale";
    visitor->gender = visit.gender;
    BankReceptionComputer& computer = Computer(counter);
    computer.SetCustomertoCounter(visitor, computer.counterType, visitor->customerLoanRequestInfo);
    // The steps let the computer and the HUD take in the visitor before a test presses anything.
    Step(2);
    return *visitor;
  }

  // A locker depositor at counter 3, the player in the seat and the identity confirmed: the open
  // briefcase and the valuables lie on the desk.
  BankCustomer& SeatLockerDepositor() {
    // The counters other than the first open to the player after ten accounts, so the count is
    // raised before the seat is taken.
    Record().OpenAccCustomerServed = 10;
    TakeSeat(3);
    BankCustomer& visitor = SeatVisitor(3, {"Locker Counter", 900});
    // Must be set before the identity is confirmed, as that press lays out the desk for a deposit.
    visitor.selectedLockerAction = "Locker Deposit";
    Press(CounterHud().confirmIDButton);
    Step(2);
    return visitor;
  }

  void TakeSeat(int counter) { TakeCounterSeat(counter); }
  void Press(const engine::Ref<engine::Button>& button) { PressCounterButton(button); }

  // An account visitor served at counter 0 with the bank's fee at `fee`.
  void ServeAccountVisitor(int fee, int amount = 2500) {
    // The fee is in place before the visitor arrives. The identity is confirmed first and the
    // request second; a visitor who refuses the fee leaves without adding a row.
    Record().accountOpenFee = fee;
    SeatVisitor(0, {"Open Account", amount});
    Press(CounterHud().confirmIDButton);
    Press(CounterHud().confirmButton);
    Step(2);
  }

  // The counter's tray set on its desk, as the player sets a carried tray down there.
  void PlaceTray(int counter) {
    Computer(counter).PlaceMoneyBox(engine().Find("CashTray_" + std::to_string(counter))->GetComponent<MoneyBox>());
    // A second for the tray to settle on the desk before the counter is used.
    StepSeconds(1);
  }

  int Rows() { return BankDataBase::instance->GetAccountsCount(); }
  int Cash() { return Player().playerCash; }
  int XP() { return Player().playerXP; }
};

TEST_F(Serving, AnAccountAtFeeTenIsNeverRefusedAndWritesItsRowAndReward) {
  TakeSeat(0);
  // The starting values are kept because the bank may already hold rows, cash and XP; only the
  // differences matter.
  const int rows = Rows(), cash = Cash(), xp = XP();
  // Three visitors: the fourth would come with a mismatching card.
  for (int i = 0; i < 3; ++i) ServeAccountVisitor(10);
  EXPECT_EQ(Rows(), rows + 3);
  EXPECT_EQ(Cash(), cash + 3 * 250) << "2500 at a fee of 10";
  EXPECT_EQ(XP(), xp + 3 * 4);
  EXPECT_EQ(Record().OpenAccCustomerServed, 3);
  EXPECT_EQ(Events("NewAccCustmrServed"), 3);
  // The arguments are an offset and a count. With `rows` rows present before, offset rows + 2 is
  // the third of the new ones.
  EXPECT_EQ(BankDataBase::instance->ReadAccounts(rows + 2, 1).at(0).Name, "Iris Vale")
      << "the row holds the full name on the card";
}

TEST_F(Serving, AServedMismatchingCardCostsThePenaltyAndOpensNoAccount) {
  TakeSeat(0);
  // Three matching visitors use up the run before a mismatching card turns up.
  for (int i = 0; i < 3; ++i) ServeAccountVisitor(10);
  const int rows = Rows(), cash = Cash();
  ServeAccountVisitor(10);  // the fourth comes with a mismatching card
  EXPECT_EQ(Message(), "Penalty Applied \xe2\x80\x94 fake ID customer served.");
  // The 20 is the whole change in cash, so no account reward is paid beside the penalty.
  EXPECT_EQ(Cash(), cash - 20);
  EXPECT_EQ(Rows(), rows) << "no account row";
  EXPECT_EQ(Record().OpenAccCustomerServed, 3) << "so it does not count toward the ten";
  EXPECT_EQ(Events("NewAccCustmrServed"), 4) << "it was served all the same";
}

TEST_F(Serving, AtFeeFifteenAServedAccountPaysFifteenPercent) {
  TakeSeat(0);
  // A visitor may turn down this fee, so the loop goes on until the row count shows one who
  // accepted. It is bounded so that a game where nobody accepts fails instead of running forever.
  for (int tries = 0; tries < 40; ++tries) {
    const int rows = Rows(), cash = Cash();
    ServeAccountVisitor(15);
    if (Rows() == rows) continue;  // this one refused the fee
    // 15 percent of 2500 is 375.
    EXPECT_EQ(Cash(), cash + 375);
    return;
  }
  FAIL() << "no visitor in 40 took the account at a fee of 15";
}

// The bank's first counter is authored so that a new player's default fee of 15 turns nobody away
// and each point above it turns away a tenth of the visitors.
TEST_F(Serving, AtTheDefaultFeeEveryVisitorOpensTheAccount) {
  TakeSeat(0);
  // Stops at three because the fourth visitor would bring a mismatching card and add no row for
  // that reason.
  for (int i = 0; i < 3; ++i) {
    const int rows = Rows();
    ServeAccountVisitor(15);
    EXPECT_EQ(Rows(), rows + 1) << "visitor " << i;
  }
}

TEST_F(Serving, AtFeeTwentyEveryVisitorRefusesAndTheCounterReopensAfterSixtySeconds) {
  TakeSeat(0);
  // The range of fees a visitor takes, as the computer has it unless authored otherwise.
  Computer(0).serving->accountOpenMinPercentage = 10;
  Computer(0).serving->accountOpenMaxPercentage = 20;
  const int rows = Rows(), cash = Cash();
  // Setting the served count to its limit makes the next card mismatch, so the test can show that
  // a refusal comes without the penalty.
  Computer(0).identity->ServedCustomerCount = Computer(0).identity->FakeCustomerCameAfter;  // this visitor shows a mismatching card
  ServeAccountVisitor(20);
  EXPECT_EQ(Message(), "Account Open Fee is High");
  EXPECT_EQ(Rows(), rows);
  EXPECT_EQ(Cash(), cash) << "no reward and no penalty";
  EXPECT_EQ(Record().OpenAccCustomerServed, 0) << "a refusal opens no account";
  EXPECT_EQ(Events("NewAccCustmrServed"), 0);
  EXPECT_FALSE(Computer(0).identity->isFake) << "the mismatch ends with the refusal";
  // The count towards the next mismatching card starts over, even though this visitor was not
  // served.
  EXPECT_EQ(Computer(0).identity->ServedCustomerCount, 0);
  EXPECT_FALSE(Bank().posCounters[0].isActive);
  // Checked at about 58 and 61 seconds, close to either side of the sixty.
  StepSeconds(58);
  EXPECT_FALSE(Bank().posCounters[0].isActive);
  StepSeconds(3);
  EXPECT_TRUE(Bank().posCounters[0].isActive);
}

TEST_F(Serving, TheTenthAccountAsksForTheReviewOnceAndTheCountStopsAtEleven) {
  TakeSeat(0);
  engine::LogCapture log;
  // From 8 the first visitor brings the count to 9, and the loop below then expects 10, 11 and 11.
  Record().OpenAccCustomerServed = 8;
  ServeAccountVisitor(10);
  // Leaves time for a delayed request before its absence is checked.
  StepSeconds(4);
  EXPECT_FALSE(log.Contains("In-app review requested")) << "9 asks for nothing";
  for (int expected : {10, 11, 11}) {
    ServeAccountVisitor(10);
    EXPECT_EQ(Record().OpenAccCustomerServed, expected);
  }
  StepSeconds(4);
  // The capture has been open since before the first visitor, so a second request anywhere in the
  // run would be counted.
  EXPECT_EQ(log.Count("In-app review requested"), 1);
}

TEST_F(Serving, AFailedAccountWriteRefusesTheVisitorWithoutReward) {
  TakeSeat(0);
  const int cash = Cash();
  BankReceptionComputer& computer = Computer(0);
  // The database file becomes unreadable, so the insert fails.
  BankDataBase::instance->connection.reset();
  BankDataBase::instance->path = data_.File("missing/dir/accounts.db");
  BankCustomer& visitor = SeatVisitor(0, {"Open Account", 2500});
  // At a fee of 10 nobody refuses, so the failure can only come from the write.
  Record().accountOpenFee = 10;
  Press(CounterHud().confirmIDButton);
  Press(CounterHud().confirmButton);
  EXPECT_EQ(Message(), "Account Could Not Be Opened!");
  EXPECT_EQ(Cash(), cash);
  EXPECT_EQ(Record().OpenAccCustomerServed, 0);
  EXPECT_TRUE(visitor.IsLeaving()) << "the visit still ends";
  EXPECT_FALSE(computer.bankCustomer);
}

TEST_F(Serving, ABlockedAccountCannotBeConfirmed) {
  TakeSeat(0);
  BankCustomer& visitor = SeatVisitor(0, {"Open Account", 600});
  // Set after the visitor is seated, which is early enough because the block matters only when the
  // identity is confirmed.
  visitor.isBlocked = true;
  Press(CounterHud().confirmIDButton);
  EXPECT_EQ(Message(), "Account Blocked By Manager!");
  EXPECT_FALSE(Computer(0).identity->IDPass);
}

TEST_F(Serving, ALoanOf154Point7IsPaidAs154WithItsRowWrittenAtThePayout) {
  // The loan counter needs the ten accounts, and its tray goes on the desk before the player sits
  // down.
  Record().OpenAccCustomerServed = 10;
  PlaceTray(5);
  TakeSeat(5);
  BankReceptionComputer& computer = Computer(5);
  // The 800 is the visitor's own amount and stays apart from the loan value set below; the reward
  // at the end follows the 800.
  BankCustomer& visitor = SeatVisitor(5, {"Loan Counter", 800});
  visitor.customerLoanRequestInfo.loanValue = 154.7f;
  // Handed over a second time, since the first hand-over inside SeatVisitor took place with the
  // request as it was before the change.
  computer.SetCustomertoCounter(&visitor, computer.counterType, visitor.customerLoanRequestInfo);
  Press(CounterHud().confirmIDButton);
  ASSERT_TRUE(computer.serving->loanApplication);
  computer.serving->loanApplication->OnInteract(BankCounterType::LoanCounter);
  // The form needs half a second to reach the reading spot, and only on arrival does it pass the
  // request on for the report.
  StepSeconds(0.6);
  Press(CounterHud().checkLoanReqButton);
  ASSERT_TRUE(computer.isReportGen);
  const int rows = Rows();
  Press(CounterHud().laonApprovedButton);
  // 154.7 is cut to 154; rounding would ask for 155.
  EXPECT_EQ(computer.screens->totalAmount->text, "$154") << "the payout screen asks for the loan's whole units";
  EXPECT_EQ(Rows(), rows) << "nothing is written before the loan is paid";

  // Writes the counted sum directly in place of handing out notes one by one.
  CounterHud().totalCashAmount = 150;  // counted short
  computer.OnPressConfirm();
  EXPECT_EQ(Message(), "Amount mismatch. Count again.");
  // The approval outlives a wrong count, so the same loan can be paid at the second try.
  EXPECT_TRUE(computer.serving->isLoanAprroved);

  const int cash = Cash();
  CounterHud().totalCashAmount = 154;
  computer.OnPressConfirm();
  EXPECT_FALSE(computer.serving->isLoanAprroved);
  EXPECT_TRUE(visitor.IsLeaving());
  // Stops here if no row was added, because the next line reads the row at that offset.
  ASSERT_EQ(Rows(), rows + 1);
  const Account row = BankDataBase::instance->ReadAccounts(rows, 1)[0];
  EXPECT_EQ(row.loan, 154);
  EXPECT_EQ(row.Name, "Iris") << "the visitor's own name: the first name of one the bank has not met";
  // 2 percent of 800 is 16; the same share of the loan would give only 3.
  EXPECT_EQ(Cash(), cash + 16) << "the reward follows the visitor's own 800";
}

// A locker deposit: the open briefcase and four valuables on the desk, confirm only once it is full.
TEST_F(Serving, ALockerDepositIsConfirmedOnlyWithAFullBriefcaseAndARejectClearsTheDesk) {
  BankCustomer& visitor = SeatLockerDepositor();
  BankReceptionComputer& computer = Computer(3);
  ASSERT_TRUE(computer.spawnedBriefCase);
  // The valuables hang under their spawn points, so counting children over the points counts what
  // lies on the desk.
  int items = 0;
  for (const auto& spot : computer.serving->lockerItemsSpawnPoints) items += spot->transform().childCount();
  EXPECT_EQ(items, 4);
  auto* bag = computer.spawnedBriefCase->GetComponent<BankBriefCase>();
  ASSERT_NE(bag, nullptr);
  // Fills every slot but the last by setting its flag, without moving any valuable. Writing i + 1
  // < size also keeps an empty list from wrapping below zero.
  for (size_t i = 0; i + 1 < bag->placingPoints.size(); ++i) bag->placingPoints[i].isOccupied = true;
  Step(2);
  EXPECT_FALSE(CounterHud().IsShown(CounterHud().confirmButton)) << "one slot still empty";
  bag->placingPoints.back().isOccupied = true;
  Step();
  EXPECT_TRUE(CounterHud().IsShown(CounterHud().confirmButton)) << "shown on the frame the briefcase is full";

  // A rejection has to clear the desk even with the briefcase full: the case, the valuables and
  // the visitor all go.
  Press(CounterHud().rejectButton);
  Step(2);
  EXPECT_FALSE(computer.spawnedBriefCase);
  items = 0;
  for (const auto& spot : computer.serving->lockerItemsSpawnPoints) items += spot->transform().childCount();
  EXPECT_EQ(items, 0);
  EXPECT_TRUE(visitor.IsLeaving());
  EXPECT_EQ(Events("LockerCustmrRejct"), 1);
}

// Each valuable tapped on the desk goes into the briefcase; confirm waits for the last of them,
// and none is left on the desk to be thrown away with the confirm.
TEST_F(Serving, EveryValuableTheDepositorBringsFitsTheBriefcaseAndStaysInItAfterTheConfirm) {
  BankCustomer& visitor = SeatLockerDepositor();
  BankReceptionComputer& computer = Computer(3);
  ASSERT_TRUE(computer.spawnedBriefCase);
  // Kept as a plain pointer because the briefcase is looked at again after the confirm, when the
  // visit at this computer is over.
  engine::GameObject* bag = computer.spawnedBriefCase.get();
  auto inBag = [&] { return bag->GetComponentsInChildren<BankLockersItems>(true).size(); };
  const size_t brought = computer.serving->lockerItemsSpawnPoints.size();
  // The touch order below has four entries, so any other count must stop the test here.
  ASSERT_EQ(brought, 4u);
  // Front row first: from the seat the back ones are behind them.
  const int order[] = {2, 3, 0, 1};
  for (size_t i = 0; i < brought; ++i) {
    EXPECT_FALSE(CounterHud().IsShown(CounterHud().confirmButton)) << i << " of " << brought << " in the briefcase";
    // The wait lets the touched valuable finish its way into the briefcase before it is counted.
    Run("touch BankCounters/Counter_3/Desk/LockerItemPoint_" + std::to_string(order[i]) + "\nwait 1\n");
    EXPECT_EQ(inBag(), i + 1);
  }
  EXPECT_TRUE(CounterHud().IsShown(CounterHud().confirmButton));
  // Checked before the confirm, because a valuable still on the desk would be cleared away with
  // it.
  for (const auto& spot : computer.serving->lockerItemsSpawnPoints) EXPECT_EQ(spot->transform().childCount(), 0u);
  Press(CounterHud().confirmButton);
  Step(2);
  EXPECT_TRUE(visitor.IsLeaving());
  EXPECT_EQ(inBag(), brought) << "the confirm destroys nothing the visitor handed over";
}

// Content: every briefcase template has a slot for each valuable a visitor brings and a counter
// lays out, and each slot is a point of the briefcase.
TEST_F(Serving, EveryBriefcaseTemplateHoldsWhatALockerVisitorBrings) {
  // Searches a template's object tree for the component. It is a std::function because a lambda
  // cannot call itself by name, and the defaults let objects without components or children pass
  // as empty.
  std::function<bool(const nlohmann::json&)> hasBriefCase = [&](const nlohmann::json& o) {
    for (const auto& c : o.value("components", nlohmann::json::array()))
      if (c.value("type", "") == "BankBriefCase") return true;
    for (const auto& child : o.value("children", nlohmann::json::array()))
      if (hasBriefCase(child)) return true;
    return false;
  };
  std::set<std::string> briefCases;
  for (const auto& file : std::filesystem::directory_iterator(std::string(LARKFIELD_DATA_DIR) + "/templates")) {
    const std::string name = file.path().stem().string();
    // The directory supplies only the names; the content comes from the engine's own templates,
    // and a name it does not know is skipped.
    const nlohmann::json* data = engine().templates().Get(name);
    if (data && hasBriefCase(*data)) briefCases.insert(name);
  }
  // A counter without a computer is passed over, and only locker counters name a briefcase.
  for (const auto& counter : Bank().posCounters)
    if (counter.Reception && counter.Reception->counterType == BankCounterType::LockerCounter) {
      EXPECT_TRUE(briefCases.count(counter.Reception->serving->briefCase)) << counter.Reception->serving->briefCase;
      // The counter must have exactly one point per valuable, while a briefcase below may have
      // slots to spare.
      EXPECT_EQ(counter.Reception->serving->lockerItemsSpawnPoints.size(), BankCustomer::kLockerItemCount)
          << "counter " << counter.Reception->counterId;
    }
  // Without this the loop below would pass with nothing to check.
  ASSERT_FALSE(briefCases.empty());
  for (const std::string& name : briefCases) {
    engine::GameObject* root = engine::Instantiate(name);
    ASSERT_NE(root, nullptr) << name;
    auto* bag = root->GetComponentInChildren<BankBriefCase>();
    ASSERT_NE(bag, nullptr) << name;
    EXPECT_GE(bag->placingPoints.size(), BankCustomer::kLockerItemCount) << name;
    std::set<engine::GameObject*> points;
    for (const auto& slot : bag->placingPoints) {
      ASSERT_TRUE(slot.pointTransform) << name;
      EXPECT_TRUE(slot.pointTransform->transform().IsChildOf(&root->transform())) << name;
      // The insert reports false for a point already in the set, which would mean two valuables
      // lying in the same place.
      EXPECT_TRUE(points.insert(slot.pointTransform.get()).second) << name << ": two slots at one point";
    }
    engine::Destroy(root);
  }
}

TEST_F(Serving, AShortPayoutIsRefusedAndTheRightSumCompletesItAndReadiesTheTeller) {
  Record().OpenAccCustomerServed = 10;
  PlaceTray(2);
  TakeSeat(2);
  BankReceptionComputer& computer = Computer(2);
  BankCustomer& visitor = SeatVisitor(2, {"Withdraw Amount", 300});
  Press(CounterHud().confirmIDButton);
  // 200 against the 300 asked for, so the confirm must refuse.
  CounterHud().totalCashAmount = 200;  // the notes handed out so far
  computer.OnPressConfirm();
  EXPECT_EQ(Message(), "Amount mismatch. Count again.");
  // The HUD brings the identity button back on a later frame, not inside the confirm call.
  Step(2);
  EXPECT_TRUE(CounterHud().IsShown(CounterHud().confirmIDButton)) << "the identity is to confirm again";
  EXPECT_FALSE(Record().CounterReadyForTeller);

  const int cash = Cash();
  // The refused payout also took back the identity check, so it has to be repeated before the
  // right sum can be paid.
  Press(CounterHud().confirmIDButton);
  CounterHud().totalCashAmount = 300;
  computer.OnPressConfirm();
  EXPECT_TRUE(visitor.IsLeaving());
  // 2 percent of 300 is 6.
  EXPECT_EQ(Cash(), cash + 6);
  // The counted sum returns to 0, so the next payout does not start with this visitor's notes.
  EXPECT_EQ(CounterHud().totalCashAmount, 0);
  EXPECT_TRUE(Record().CounterReadyForTeller) << "the first payout readies the teller's place";
  EXPECT_EQ(Events("WithdrwCustmrServed"), 1);
}

// The deposit counter with its tray on the desk, open to the player once ten accounts exist.
class DepositServing : public Serving {
 protected:
  void SetUp() override {
    // The base set-up starts the game and buys the bank, which the tray and the seat depend on.
    Serving::SetUp();
    Record().OpenAccCustomerServed = 10;
    PlaceTray(1);
    TakeSeat(1);
  }
  DepositNotes& Notes() { return *Computer(1).serving->NoteStack->GetComponent<DepositNotes>(); }
  std::string Received() { return Computer(1).screens->receivedAmount->text; }
};

TEST_F(DepositServing, TheCountUpReachesTheAmountAtTwoSeconds) {
  SeatVisitor(1, {"Deposit Amount", 2500});
  Press(CounterHud().confirmIDButton);
  // Set by hand, as no stack is carried to the machine in this test. The count-up runs from here.
  Notes().countingDone = true;  // the stack has passed the counting machine
  StepSeconds(1.0);
  // The leading dollar sign is dropped before the number is read. One second of two should show
  // about 1250 of the 2500, and the bounds leave room for frame timing.
  const int halfway = std::stoi(Received().substr(1));
  EXPECT_GT(halfway, 1000);
  EXPECT_LT(halfway, 1500);
  // 2.1 seconds in total, just past the end of the count-up.
  StepSeconds(1.1);
  EXPECT_EQ(Received(), "$2500");
  EXPECT_FALSE(Computer(1).serving->isAnimating);
}

TEST_F(DepositServing, TheRewardIsTwoPercentTruncated) {
  const struct {
    int amount, cash;
  } table[] = {{2500, 50}, {499, 9}, {49, 0}};
  // 499 gives 9.98 and pays 9, and 49 gives 0.98 and pays nothing. The XP is 4 whatever the
  // amount, even where the cash reward is 0.
  for (const auto& row : table) {
    SeatVisitor(1, {"Deposit Amount", row.amount});
    Press(CounterHud().confirmIDButton);
    const int cash = Cash(), xp = XP();
    Computer(1).OnPressConfirm();
    EXPECT_EQ(Cash(), cash + row.cash) << row.amount;
    EXPECT_EQ(XP(), xp + 4) << row.amount;
    EXPECT_FALSE(Computer(1).bankCustomer);
    // Leaves the counter a moment before the next visitor is seated.
    StepSeconds(1);
  }
  EXPECT_EQ(Events("DepositCustmrServed"), 3);
}

TEST_F(DepositServing, AMismatchingCardCostsFourXPAndTwentyCash) {
  // Must come before the visitor is seated, since the card is decided with the visitor's arrival.
  Computer(1).identity->ServedCustomerCount = Computer(1).identity->FakeCustomerCameAfter;
  SeatVisitor(1, {"Deposit Amount", 2500});
  Step(2);
  ASSERT_TRUE(Computer(1).identity->isFake);
  Press(CounterHud().confirmIDButton);
  // Taken after the identity press, so the differences belong to the confirm alone.
  const int cash = Cash(), xp = XP();
  Computer(1).OnPressConfirm();
  EXPECT_EQ(Cash(), cash - 20);
  EXPECT_EQ(XP(), xp - 4);
  EXPECT_EQ(Message(), "Penalty Applied \xe2\x80\x94 fake ID customer served.");
  EXPECT_EQ(Computer(1).identity->ServedCustomerCount, 0);
}

TEST_F(DepositServing, WithoutATrayTheConfirmIsRefusedAndTheIdentityComesBack) {
  engine::GameObject* tray = engine().Find("CashTray_1");
  // Takes away the tray that the set-up placed.
  Computer(1).PickBox();
  (void)tray;
  SeatVisitor(1, {"Deposit Amount", 700});
  Press(CounterHud().confirmIDButton);
  Computer(1).OnPressConfirm();
  EXPECT_EQ(Message(), "Please Place Cash Tray On Counter!");
  // The refusal withdraws the identity check, so the player confirms it again once the tray is
  // back.
  EXPECT_FALSE(Computer(1).identity->IDPass);
  EXPECT_TRUE(Computer(1).bankCustomer) << "the visitor stays seated";
}

}  // namespace
