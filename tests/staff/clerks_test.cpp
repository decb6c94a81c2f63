// The counter clerks at their counters: the cashier officer's tray trip to the safe and back, the
// seat sending a clerk to rest and back, and a clerk fired with the tray or a briefcase in hand
// leaving it where the bank keeps it.
#include <gtest/gtest.h>

#include "bank/bank_brief_case.h"
#include "bank/bank_locker_manager.h"
#include "bank/bank_lockers.h"
#include "bank/bank_reception_computer.h"
#include "bank/bank_reception_staffing.h"
#include "bank/money_box.h"
#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "staff/cashier_officer.h"
#include "staff/operations_officer.h"
#include "staff_scene_test.h"

namespace {

using namespace game;
using testing_support::StaffSceneTest;

// Shared steps for clerk trips. The counter refers to its tray only while the tray stands on it,
// so a test must remember the tray before the clerk lifts it.
class ClerksTest : public StaffSceneTest {
 protected:
  BankReceptionComputer& Computer(int counter) { return *Bank().posCounters[static_cast<size_t>(counter)].Reception; }
  // A cashier officer standing at the deposit counter's work point.
  CashierOfficer* CashierAtWork() {
    // Marks the cashier officer's place as ready before the hire, so that the new clerk has a
    // counter to walk to.
    Record().CounterReadyForCashierOfficer = true;
    auto* officer = static_cast<CashierOfficer*>(Hire(EmployeeManager::kCashierOfficerDept));
    EXPECT_NE(officer, nullptr);
    EXPECT_TRUE(StepUntilState(officer, Employeestate::Waiting, 90));
    Step();  // the computer links its clerk
    return officer;
  }
  // GetAvailablePoint reserves the slot it returns, so calling it until the index is -1 leaves the
  // tray full. Only the slots are taken; no note stacks are placed.
  void FillTray(MoneyBox& tray) {
    while (tray.GetAvailablePoint().second != -1) {
    }
  }
  // An officer at work beside a full tray, handed it for the trip to the safe.
  CashierOfficer* OfficerHandedAFullTray() {
    // Returns as soon as the service has started, with the tray still on the counter. The officer
    // takes it about one second later, and the tests choose their moment against that second.
    StartOpenBank();
    CashierOfficer* officer = CashierAtWork();
    tray_ = Computer(1).MoneyBox.get();
    FillTray(*tray_);
    Computer(1).staffing->StartClerkServe();
    return officer;
  }
  MoneyBox* tray_ = nullptr;
};

TEST_F(ClerksTest, AFullTrayGoesToTheSafeAndComesBackAndAFreeSlotStartsNoTrip) {
  StartOpenBank();
  CashierOfficer* officer = CashierAtWork();
  // The link runs both ways: the counter knows its clerk and the clerk knows its counter.
  ASSERT_EQ(Computer(1).staffing->accOpenCashier.get(), officer->gameObject());
  ASSERT_EQ(officer->bankDepositReception.get(), Computer(1).gameObject());
  MoneyBox* tray = Computer(1).MoneyBox.get();
  ASSERT_NE(tray, nullptr);

  Computer(1).staffing->StartClerkServe();  // a free slot and no visitor: nothing to carry, nothing served
  StepSeconds(2);
  EXPECT_EQ(officer->employeestate, Employeestate::Waiting);
  EXPECT_EQ(Computer(1).MoneyBox.get(), tray);
  // Had the service kept its reservation, the first free slot would now be 1.
  EXPECT_EQ(tray->GetAvailablePoint().second, 0) << "the slot reserved for nobody was given back";
  tray->UnoccupyPoint(tray->GetAvailablePoint().first, 1);

  FillTray(*tray);
  Computer(1).staffing->StartClerkServe();
  // The tray is assigned to the officer at once, while its state stays Waiting until the handover;
  // 0.9 s is checked as just too early.
  EXPECT_EQ(officer->cashBoxOnCounter.get(), tray->gameObject());
  StepSeconds(0.9);
  EXPECT_EQ(officer->employeestate, Employeestate::Waiting) << "handed over one second later";
  ASSERT_TRUE(StepUntilState(officer, Employeestate::MoveTowardSafe, 2));
  EXPECT_EQ(Computer(1).MoneyBox.get(), nullptr) << "lifted off the desk";
  EXPECT_EQ(officer->cashBoxInHand.get(), tray->gameObject());
  ASSERT_TRUE(StepUntilState(officer, Employeestate::PlaceMoneyInSafe, 90));
  // Just short of the four seconds; the next wait then allows one more second for the officer to
  // turn back.
  StepSeconds(3.9);
  EXPECT_EQ(officer->employeestate, Employeestate::PlaceMoneyInSafe) << "four seconds at the safe";
  ASSERT_TRUE(StepUntilState(officer, Employeestate::MoveBackTowardWorkPoint, 1));
  // This state is reached only after the tray has been put down, so the counter must have it again
  // while the clerk is still walking to its own place.
  ASSERT_TRUE(StepUntilState(officer, Employeestate::MovingToWorkPlace, 90));
  EXPECT_EQ(Computer(1).MoneyBox.get(), tray) << "back on the counter";
  EXPECT_TRUE(StepUntilState(officer, Employeestate::Waiting, 60));
}

TEST_F(ClerksTest, AClerkFiredWithTheTrayInHandPutsItBackOnTheCounter) {
  CashierOfficer* officer = OfficerHandedAFullTray();
  MoneyBox* tray = tray_;
  ASSERT_TRUE(StepUntilState(officer, Employeestate::MoveTowardSafe, 3));
  // Nothing is stepped after this call: the tray must be back and the clerk unlinked from the
  // counter by the time it returns.
  officer->OnEndDuty();
  EXPECT_EQ(Computer(1).MoneyBox.get(), tray);
  EXPECT_TRUE(Computer(1).boxPointOccupied);
  EXPECT_EQ(Computer(1).staffing->accOpenCashier.get(), nullptr);
}

TEST_F(ClerksTest, AClerkFiredBeforeLiftingTheTrayNeverTurnsBackToWorkAndTheTrayStaysForTheNext) {
  CashierOfficer* officer = OfficerHandedAFullTray();
  MoneyBox* tray = tray_;
  // Halfway through the one-second handover. The further second after the firing runs past the
  // moment of lifting, when a leftover handover would pull the clerk out of Leaving.
  StepSeconds(0.5);
  // A Ref turns false once its object is destroyed, so it can be tested after steps in which the
  // leaving clerk might disappear.
  engine::Ref<CashierOfficer> fired = officer;
  officer->OnEndDuty();
  StepSeconds(1);
  ASSERT_TRUE(fired) << "still walking out";
  EXPECT_EQ(fired->employeestate, Employeestate::Leaving);
  EXPECT_EQ(fired->cashBoxInHand.get(), nullptr);
  EXPECT_EQ(Computer(1).MoneyBox.get(), tray);
  EXPECT_FALSE(Computer(1).staffing->isPickCashBox) << "a new clerk may carry it";

  // The tray was never emptied, so the new clerk's first service starts a trip without another
  // FillTray.
  CashierOfficer* next = CashierAtWork();
  Computer(1).staffing->StartClerkServe();
  EXPECT_TRUE(StepUntilState(next, Employeestate::MoveTowardSafe, 3));
}

// The tray stays with the clerk during the rest and the counter goes without one. It returns only
// when the clerk is back at work, still full, since the trip to the safe was never completed.
TEST_F(ClerksTest, AClerkSentToRestMidTripPutsTheTrayBackWhenItIsAtWorkAgain) {
  CashierOfficer* officer = OfficerHandedAFullTray();
  MoneyBox* tray = tray_;
  ASSERT_TRUE(StepUntilState(officer, Employeestate::MoveTowardSafe, 3));
  Computer(1).staffing->SendClerkToRest();
  ASSERT_TRUE(StepUntilState(officer, Employeestate::Rest, 30));
  EXPECT_EQ(Computer(1).MoneyBox.get(), nullptr) << "the trip is not resumed";
  Computer(1).staffing->SendClerkBackToWork();
  ASSERT_TRUE(StepUntilState(officer, Employeestate::Waiting, 30));
  EXPECT_EQ(Computer(1).MoneyBox.get(), tray);
  EXPECT_EQ(tray->GetAvailablePoint().second, -1) << "stacks and all";
}

// Fired on the way to the locker room: the briefcase goes into the locker it was for, or, with every
// locker taken, down on the floor for the player to carry; never off with the leaving figure.
class OfficerFiredWithABriefcase : public ClerksTest, public testing::WithParamInterface<bool> {};

TEST_P(OfficerFiredWithABriefcase, LeavesItInALockerOrOnTheFloor) {
  const bool lockerFree = GetParam();
  StartOpenBank();
  BankLockers& lockers = *BankLockers::Instance;
  ASSERT_GT(lockers.lockers.size(), 1u);
  if (!lockerFree)
    for (BankLockers::Locker& locker : lockers.lockers) {
      // Fills both signs of a taken locker, the object at its placement point and the flag.
      engine().CreateObject("StoredBriefCase")->transform().SetParent(&locker.placementPoint->transform(), false);
      locker.isOccupied = true;
    }
  // Counted after the filling above, so one baseline serves both cases: plus one with a free
  // locker, unchanged with none.
  const int taken = lockers.GetOccupiedLockerCount();
  Record().CounterReadyForOpOfficer = true;
  auto* officer = static_cast<OperationsOfficer*>(Hire(EmployeeManager::kOperationsOfficerDept));
  ASSERT_NE(officer, nullptr);
  ASSERT_TRUE(StepUntilState(officer, Employeestate::Waiting, 90));
  Step();

  Computer(3).LockerDepositCus();  // how a deposit visitor's service ends
  // Held as a Ref so that the check at the end can tell whether the briefcase was destroyed along
  // with the officer.
  const engine::Ref<engine::GameObject> bag = Computer(3).spawnedBriefCase;
  ASSERT_TRUE(bag);
  // The locker is chosen when the service ends, before the officer picks anything up; a negative
  // index means none was free. It is copied because the officer no longer exists when the result
  // is checked.
  const int target = officer->LockerIndex;
  ASSERT_EQ(target >= 0, lockerFree);
  ASSERT_TRUE(StepUntil([&] { return officer->briefCaseInHand.get() == bag.get(); }, 120));
  ASSERT_EQ(bag->transform().parent(), &officer->handHoldPoint->transform());
  engine::Ref<OperationsOfficer> fired = officer;
  officer->OnEndDuty();
  // Waiting for the officer to be destroyed matters: a briefcase still attached to its hand would
  // go with it.
  ASSERT_TRUE(StepUntil([&] { return !fired; })) << "the officer walks out and is gone";

  ASSERT_TRUE(bag) << "the visitor's briefcase is still in the bank";
  if (lockerFree) {
    EXPECT_EQ(bag->transform().parent(), &lockers.lockers[static_cast<size_t>(target)].placementPoint->transform());
    EXPECT_TRUE(lockers.IsLockerOccupied(target));
    EXPECT_EQ(lockers.GetOccupiedLockerCount(), taken + 1) << "that locker filled, no other taken";
  } else {
    // No parent means that it hangs neither on the officer nor in a locker.
    EXPECT_EQ(bag->transform().parent(), nullptr) << "set down loose";
    EXPECT_EQ(lockers.GetOccupiedLockerCount(), taken);
  }
}

INSTANTIATE_TEST_SUITE_P(Clerks, OfficerFiredWithABriefcase, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& test) {
                           // The parameter is true when a locker is free, and these names replace
                           // the bare index in the test's name.
                           return test.param ? "LockerFree" : "EveryLockerTaken";
                         });

// Both calls change the state at once, before any step; only the walks that follow take time.
TEST_F(ClerksTest, TakingTheSeatSendsTheClerkToRestAndLeavingSendsItBack) {
  StartOpenBank();
  CashierOfficer* officer = CashierAtWork();
  Computer(1).staffing->SendClerkToRest();
  EXPECT_EQ(officer->employeestate, Employeestate::MovingToRestingPlace);
  EXPECT_TRUE(StepUntilState(officer, Employeestate::Rest, 30));
  Computer(1).staffing->SendClerkBackToWork();
  EXPECT_EQ(officer->employeestate, Employeestate::MovingToWorkPlace);
  EXPECT_TRUE(StepUntilState(officer, Employeestate::Waiting, 30));
}

}  // namespace
