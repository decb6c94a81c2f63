// CounterClerkSceneTest: the open bank with its four counter clerks' places ready, and the visitors,
// stock and player inputs their services need.
#pragma once
#include <string>

#include "bank/bank_customer.h"
#include "bank/bank_customer_manager.h"
#include "bank/bank_lockers.h"
#include "bank/bank_reception_camera.h"
#include "bank/bank_reception_computer.h"
#include "bank/bank_reception_identity.h"
#include "bank/bank_reception_seat.h"
#include "bank/bank_reception_serving.h"
#include "bank/card_machine.h"
#include "bank/money_box.h"
#include "bank/visitor_walk.h"
#include "engine/core/camera.h"
#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "staff_scene_test.h"
#include "ui/bank_reception_ui.h"

namespace testing_support {

using namespace game;

struct Role {
  const char* name;
  int dept, counter;
  const char* action;
  const char* lockerAction;
  const char* clerkEvent;
  const char* playerEvent;
};

inline const Role kRoles[] = {
    {"CashierOfficer", EmployeeManager::kCashierOfficerDept, 1, "Deposit Amount", "", "cashierOfficerServe",
     "DepositCustmrServed"},
    {"Teller", EmployeeManager::kTellerDept, 2, "Withdraw Amount", "", "TellerServe", "WithdrwCustmrServed"},
    {"ServiceOfficer", EmployeeManager::kServiceOfficerDept, 0, "Open Account", "", "ServiceOfficerServe",
     "NewAccCustmrServed"},
    {"OperationsOfficer", EmployeeManager::kOperationsOfficerDept, 3, "Locker Counter", "Locker Withdraw",
     "OperationsOfficerWithDrawCus", "LockerCounterCustmrServed"},
};

class CounterClerkSceneTest : public StaffSceneTest {
 protected:
  static constexpr float kSlowWalk = 0.5f;
  BankReceptionComputer& Computer(int counter) { return *Bank().posCounters[static_cast<size_t>(counter)].Reception; }
  BankReceptionUI& CounterHud() { return *BankReceptionUI::instance; }

  // An open bank past its first ten accounts with every counter clerk's place ready.
  void OpenBankForClerks() {
    StartOpenBank();
    Record().OpenAccCustomerServed = 10;
    Record().accountOpenFee = 10;  // no account visitor refuses
    Record().CounterReadyForCashierOfficer = true;
    Record().CounterReadyForTeller = true;
    Record().CounterReadyForOpOfficer = true;
  }
  // The role's clerk at its work point, taking `servingTime` seconds per visitor.
  Employee* ClerkAtWork(const Role& role, float servingTime) {
    Employee* clerk = Hire(role.dept);
    EXPECT_NE(clerk, nullptr);
    if (!clerk) return nullptr;
    EXPECT_TRUE(StepUntilState(clerk, Employeestate::Waiting, 90));
    clerk->servingTime = servingTime;
    Step();
    return clerk;
  }
  static void Stack(engine::GameObject* point) {
    engine::GameObject* stack = engine::Instantiate("note_stack", &point->transform());
    stack->transform().localScale = MoneyBox::StackScale();
  }
  // What each counter needs to serve one visitor twice over: stacks in the payout tray, and two
  // lockers holding a briefcase each.
  void StockCounter(const Role& role) {
    if (role.counter == 2) {
      MoneyBox& tray = *Computer(2).MoneyBox;
      for (int i = 0; i < 3; ++i) {
        Stack(tray.trayPlacers[static_cast<size_t>(i)].placerPoint.get());
        tray.trayPlacers[static_cast<size_t>(i)].isOccupied = true;
      }
    }
    if (role.counter == 3) {
      BankLockers& lockers = *BankLockers::Instance;
      for (size_t i = 0; i < 2; ++i) {
        engine::Instantiate(Computer(3).serving->briefCase, &lockers.lockers[i].placementPoint->transform());
        lockers.lockers[i].isOccupied = true;
      }
    }
  }
  // A visitor who has walked to the counter and sat down: on the spawner's list and the computer's seat.
  BankCustomer& SeatVisitor(const Role& role, int amount = 50) {
    engine::Transform& seat = Bank().posCounters[static_cast<size_t>(role.counter)].servingPoint->transform();
    engine::GameObject* root = engine().Instantiate("bank_customer_female_0", seat.position(), seat.rotation());
    auto* visitor = root->GetComponentInChildren<BankCustomer>();
    // The walker the spawner's start hands it, so that a served visitor really walks out; a slow
    // one, still on its way when any clerk's service ends.
    VisitorWalk::TakeAgentAndAnimator(visitor->gameObject(), root, kSlowWalk, visitor->agent, visitor->anim);
    visitor->customerStatus = BankCustomer::CustomerStatus::AtCounter;
    visitor->counterIndex = role.counter;
    visitor->selectedAction = role.action;
    visitor->selectedLockerAction = role.lockerAction;
    visitor->totalAmount = amount;
    visitor->customerName = "Iris";
    visitor->customerLastName = "Vale";
    BankCustomerManager::instance->counterCustomerRef(visitor->gameObject());
    BankReceptionComputer& computer = Computer(role.counter);
    computer.SetCustomertoCounter(visitor, computer.counterType, visitor->customerLoanRequestInfo);
    return *visitor;
  }
  void TakeSeat(int counter) { TakeCounterSeat(counter, 1.5); }
  using StaffSceneTest::Press;  // and buttons by their object's name
  void Press(const engine::Ref<engine::Button>& button) { PressCounterButton(button); }
  // A tap on a desk object through the counter camera, where the object shows on screen.
  void TapDesk(int counter, const std::string& child) {
    BankReceptionCamera& camera = *Computer(counter).seat->receptionCamScript;
    engine::Transform* object =
        engine().Find("BankCounters")->transform().Find("Counter_" + std::to_string(counter) + "/Desk/" + child);
    ASSERT_NE(object, nullptr) << child;
    const engine::Vec3 p = camera.gameObject()->GetComponent<engine::Camera>()->WorldToScreenPoint(
        object->position() + engine::Vec3(0, 0.05f, 0));
    camera.HandleTap({p.x, p.y});
  }
  // The player's whole service of the seated visitor, through the overlay and the desk.
  void ServeAsPlayer(const Role& role) {
    Press(CounterHud().confirmIDButton);
    if (role.counter == 1) {  // the deposit stack counted, then confirmed
      TapDesk(1, "DepositNoteStack");
      StepSeconds(0.7);
      TapDesk(1, "CountingMachine");
      ASSERT_TRUE(StepUntil([&] { return CounterHud().IsShown(CounterHud().confirmButton); }, 6 * 60));
    } else if (role.counter == 2) {  // one 50 note handed out through the counting machine
      engine::GameObject* fifty = CounterHud().noteButtons->transform().Find("50")->gameObject();
      ASSERT_TRUE(FingerPress(*fifty));
      StepSeconds(0.7);
      TapDesk(2, "CountingMachine");
      ASSERT_TRUE(StepUntil([&] { return CounterHud().IsShown(CounterHud().confirmButton); }, 6 * 60));
    }
    Press(CounterHud().confirmButton);
    ASSERT_EQ(Events(role.playerEvent), 1) << Message();
  }
  void Leave(int counter) {
    Press(CounterHud().leaveButton);
    ASSERT_TRUE(StepUntil([&] { return !Computer(counter).enterCounter; }, 3 * 60));
  }

  static int Stacks(const MoneyBox* tray) {
    int n = 0;
    for (int i = 0; tray && i < tray->SlotCount(); ++i) n += tray->NoteStackAt(i) != nullptr;
    return n;
  }
  // What one service changes, to compare before and after.
  struct Tally {
    int cash, xp, served, scannerUses, trash, stacks, lockers;
    bool operator==(const Tally&) const = default;
  };
  Tally Count(const Role& role) {
    BankReceptionComputer& c = Computer(role.counter);
    return {Player().playerCash,
            Player().playerXP,
            c.identity->ServedCustomerCount,
            c.identity->cardMachine ? c.identity->cardMachine->totalCustomerServed : 0,
            Record().TotalCustomerServed,
            Stacks(c.MoneyBox.get()),
            BankLockers::Instance->GetOccupiedLockerCount()};
  }
};

}  // namespace testing_support
