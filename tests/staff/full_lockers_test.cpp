// A day with every locker taken: a deposit visitor is told and sent away before anything is laid
// out, at the player's seat and by the operations officer alike, and no briefcase is left loose.
#include <gtest/gtest.h>

#include "bank/bank_brief_case.h"
#include "bank/bank_locker_point.h"
#include "bank/bank_reception_serving.h"
#include "counter_clerk_scene_test.h"
#include "engine/core/engine.h"

namespace {

using namespace game;
using testing_support::CounterClerkSceneTest;
using testing_support::kRoles;

class FullLockers : public CounterClerkSceneTest {
 protected:
  const testing_support::Role& kLockerRole = kRoles[3];
  BankLockers& Lockers() { return *BankLockers::Instance; }
  // Every locker holding a visitor's briefcase, as after twelve deposits.
  void FillEveryLocker() {
    ASSERT_EQ(Lockers().lockers.size(), 12u);
    for (BankLockers::Locker& locker : Lockers().lockers) {
      engine::Instantiate(Computer(3).serving->briefCase, &locker.placementPoint->transform());
      locker.isOccupied = true;
    }
  }
  BankCustomer& SeatDepositor() {
    BankCustomer& visitor = SeatVisitor(kLockerRole);
    visitor.selectedLockerAction = "Locker Deposit";
    return visitor;
  }
  // Briefcases outside every locker: on a desk, in hands or on the floor.
  int LooseBriefcases() {
    int n = 0;
    for (BankBriefCase* c : engine::FindObjectsOfType<BankBriefCase>())
      n += !c->gameObject()->IsDestroyPending() && !c->gameObject()->GetComponentInParent<BankLockerPoint>();
    return n;
  }
  int ItemsOnDesk() {
    int n = 0;
    for (const auto& spot : Computer(3).serving->lockerItemsSpawnPoints) n += spot->transform().childCount();
    return n;
  }
};

TEST_F(FullLockers, ThePlayerIsToldAndTheVisitorLeavesWithNothingTaken) {
  OpenBankForClerks();
  FillEveryLocker();
  TakeSeat(3);
  const int cash = Player().playerCash, xp = Player().playerXP;
  BankCustomer& visitor = SeatDepositor();
  Step(2);
  Press(CounterHud().confirmIDButton);
  Step(2);
  EXPECT_EQ(Message(), "All Lockers Are Full!");
  EXPECT_TRUE(visitor.HasLeftCounter());
  EXPECT_FALSE(Computer(3).spawnedBriefCase);
  EXPECT_EQ(ItemsOnDesk(), 0);
  EXPECT_FALSE(CounterHud().IsShown(CounterHud().confirmButton));
  EXPECT_EQ(Player().playerCash, cash);
  EXPECT_EQ(Player().playerXP, xp);
  EXPECT_EQ(Events("LockerCounterCustmrServed"), 0);

  // With one locker emptied the next depositor is served as usual.
  BankLockers::Locker& freed = Lockers().lockers.back();
  engine::Destroy(freed.placementPoint->transform().GetChild(0)->gameObject());
  Step(2);
  ASSERT_FALSE(freed.isOccupied);
  SeatDepositor();
  Step(2);
  Press(CounterHud().confirmIDButton);
  Step(2);
  EXPECT_TRUE(Computer(3).spawnedBriefCase);
  EXPECT_EQ(ItemsOnDesk(), 4);
}

TEST_F(FullLockers, TheOperationsOfficerSendsTheVisitorAwayAndDropsNoBriefcase) {
  OpenBankForClerks();
  FillEveryLocker();
  Employee* officer = ClerkAtWork(kLockerRole, 1);
  ASSERT_NE(officer, nullptr);
  BankCustomer& visitor = SeatDepositor();
  ASSERT_TRUE(StepUntil([&] { return visitor.HasLeftCounter(); }, 10 * 60)) << "the officer deals with it";
  EXPECT_EQ(Events("LockerCustmrLockersFull"), 1);
  EXPECT_EQ(Events("OperationsOfficerServeDepositCus"), 0);
  StepSeconds(30);
  EXPECT_EQ(LooseBriefcases(), 0) << "nothing on a desk, in hand or on the floor";
  EXPECT_EQ(Lockers().GetOccupiedLockerCount(), 12);
  EXPECT_EQ(officer->employeestate, Employeestate::Waiting);
}

}  // namespace
