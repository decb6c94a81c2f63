// The counter clerks at their counters: the cashier officer's tray trip to the safe and back, the
// seat sending a clerk to rest and back, and a clerk fired with the tray in hand putting it back.
#include <gtest/gtest.h>

#include "bank/bank_locker_manager.h"
#include "bank/bank_reception_computer.h"
#include "bank/money_box.h"
#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "staff/cashier_officer.h"
#include "staff_scene_test.h"

namespace {

using namespace game;
using testing_support::StaffSceneTest;

class ClerksTest : public StaffSceneTest {
 protected:
  BankReceptionComputer& Computer(int counter) { return *Bank().posCounters[static_cast<size_t>(counter)].Reception; }
  // A cashier officer standing at the deposit counter's work point.
  CashierOfficer* CashierAtWork() {
    Record().CounterReadyForCashierOfficer = true;
    auto* officer = static_cast<CashierOfficer*>(Hire(EmployeeManager::kCashierOfficerDept));
    EXPECT_NE(officer, nullptr);
    EXPECT_TRUE(StepUntilState(officer, Employeestate::Waiting, 90));
    Step();  // the computer links its clerk
    return officer;
  }
  void FillTray(MoneyBox& tray) {
    while (tray.GetAvailablePoint().second != -1) {
    }
  }
};

TEST_F(ClerksTest, AFullTrayGoesToTheSafeAndComesBackAndAFreeSlotStartsNoTrip) {
  StartOpenBank();
  CashierOfficer* officer = CashierAtWork();
  ASSERT_EQ(Computer(1).accOpenCashier.get(), officer->gameObject());
  ASSERT_EQ(officer->bankDepositReception.get(), Computer(1).gameObject());
  MoneyBox* tray = Computer(1).MoneyBox.get();
  ASSERT_NE(tray, nullptr);

  Computer(1).StartClerkServe();  // a free slot and no visitor: nothing to carry, nothing served
  StepSeconds(2);
  EXPECT_EQ(officer->employeestate, Employeestate::Waiting);
  EXPECT_EQ(Computer(1).MoneyBox.get(), tray);
  EXPECT_EQ(tray->GetAvailablePoint().second, 0) << "the slot reserved for nobody was given back";
  tray->UnoccupyPoint(tray->GetAvailablePoint().first, 1);

  FillTray(*tray);
  Computer(1).StartClerkServe();
  EXPECT_EQ(officer->cashBoxOnCounter.get(), tray->gameObject());
  StepSeconds(0.9);
  EXPECT_EQ(officer->employeestate, Employeestate::Waiting) << "handed over one second later";
  ASSERT_TRUE(StepUntilState(officer, Employeestate::MoveTowardSafe, 2));
  EXPECT_EQ(Computer(1).MoneyBox.get(), nullptr) << "lifted off the desk";
  EXPECT_EQ(officer->cashBoxInHand.get(), tray->gameObject());
  ASSERT_TRUE(StepUntilState(officer, Employeestate::PlaceMoneyInSafe, 90));
  StepSeconds(3.9);
  EXPECT_EQ(officer->employeestate, Employeestate::PlaceMoneyInSafe) << "four seconds at the safe";
  ASSERT_TRUE(StepUntilState(officer, Employeestate::MoveBackTowardWorkPoint, 1));
  ASSERT_TRUE(StepUntilState(officer, Employeestate::MovingToWorkPlace, 90));
  EXPECT_EQ(Computer(1).MoneyBox.get(), tray) << "back on the counter";
  EXPECT_TRUE(StepUntilState(officer, Employeestate::Waiting, 60));
}

TEST_F(ClerksTest, AClerkFiredWithTheTrayInHandPutsItBackOnTheCounter) {
  StartOpenBank();
  CashierOfficer* officer = CashierAtWork();
  MoneyBox* tray = Computer(1).MoneyBox.get();
  FillTray(*tray);
  Computer(1).StartClerkServe();
  ASSERT_TRUE(StepUntilState(officer, Employeestate::MoveTowardSafe, 3));
  officer->OnEndDuty();
  EXPECT_EQ(Computer(1).MoneyBox.get(), tray);
  EXPECT_TRUE(Computer(1).boxPointOccupied);
  EXPECT_EQ(Computer(1).accOpenCashier.get(), nullptr);
}

TEST_F(ClerksTest, TakingTheSeatSendsTheClerkToRestAndLeavingSendsItBack) {
  StartOpenBank();
  CashierOfficer* officer = CashierAtWork();
  Computer(1).SendClerkToRest();
  EXPECT_EQ(officer->employeestate, Employeestate::MovingToRestingPlace);
  EXPECT_TRUE(StepUntilState(officer, Employeestate::Rest, 30));
  Computer(1).SendClerkBackToWork();
  EXPECT_EQ(officer->employeestate, Employeestate::MovingToWorkPlace);
  EXPECT_TRUE(StepUntilState(officer, Employeestate::Waiting, 30));
}

}  // namespace
