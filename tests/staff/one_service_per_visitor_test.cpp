// A visitor at a staffed counter is served once: by the clerk or by the player, whoever is first,
// never by both; and the mismatching card keeps coming once staff have counted past it.
#include <gtest/gtest.h>

#include "bank/bank_brief_case.h"
#include "bank/bank_customer.h"
#include "bank/bank_customer_manager.h"
#include "bank/bank_lockers.h"
#include "bank/bank_reception_camera.h"
#include "bank/bank_reception_computer.h"
#include "bank/card_machine.h"
#include "bank/money_box.h"
#include "bank/visitor_walk.h"
#include "engine/core/camera.h"
#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/text_mesh.h"
#include "staff_scene_test.h"
#include "ui/bank_reception_ui.h"

namespace {

using namespace game;
using testing_support::StaffSceneTest;

struct Role {
  const char* name;
  int dept, counter;
  const char* action;
  const char* lockerAction;
  const char* clerkEvent;
  const char* playerEvent;
};

const Role kRoles[] = {
    {"CashierOfficer", EmployeeManager::kCashierOfficerDept, 1, "Deposit Amount", "", "cashierOfficerServe",
     "DepositCustmrServed"},
    {"Teller", EmployeeManager::kTellerDept, 2, "Withdraw Amount", "", "TellerServe", "WithdrwCustmrServed"},
    {"ServiceOfficer", EmployeeManager::kServiceOfficerDept, 0, "Open Account", "", "ServiceOfficerServe",
     "NewAccCustmrServed"},
    {"OperationsOfficer", EmployeeManager::kOperationsOfficerDept, 3, "Locker Counter", "Locker Withdraw",
     "OperationsOfficerWithDrawCus", "LockerCounterCustmrServed"},
};

class OneServicePerVisitor : public StaffSceneTest {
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
        engine::Instantiate(Computer(3).briefCase, &lockers.lockers[i].placementPoint->transform());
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
  void Press(const engine::Ref<engine::Button>& button) { PressCounterButton(button); }
  // A tap on a desk object through the counter camera, where the object shows on screen.
  void TapDesk(int counter, const std::string& child) {
    BankReceptionCamera& camera = *Computer(counter).receptionCamScript;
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
      fifty->GetComponent<engine::Button>()->Press();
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
            c.ServedCustomerCount,
            c.cardMachine ? c.cardMachine->totalCustomerServed : 0,
            Record().TotalCustomerServed,
            Stacks(c.MoneyBox.get()),
            BankLockers::Instance->GetOccupiedLockerCount()};
  }
};

class ServedOnce : public OneServicePerVisitor, public testing::WithParamInterface<Role> {
 protected:
  // The role's clerk at work at its stocked counter, and a visitor just seated there.
  Employee* ClerkWithAVisitor(const Role& role, float servingTime) {
    OpenBankForClerks();
    StockCounter(role);
    Employee* clerk = ClerkAtWork(role, servingTime);
    if (clerk) SeatVisitor(role);
    return clerk;
  }
};

TEST_P(ServedOnce, AVisitorTheClerkServedShowsNoCardToThePlayer) {
  const Role& role = GetParam();
  ASSERT_NE(ClerkWithAVisitor(role, 1), nullptr);
  ASSERT_TRUE(StepUntil([&] { return Events(role.clerkEvent) == 1; }, 10 * 60)) << "the clerk serves it";
  StepSeconds(1);  // the deposit's stack lands in the tray
  const Tally served = Count(role);

  TakeSeat(role.counter);
  StepSeconds(1);
  EXPECT_FALSE(CounterHud().IsShown(CounterHud().confirmIDButton)) << "no identity to confirm for it";
  EXPECT_FALSE(CounterHud().indentityPanel.shown) << "no card on screen";
  EXPECT_FALSE(CounterHud().IsShown(CounterHud().confirmButton));
  EXPECT_EQ(Events(role.playerEvent), 0);
  EXPECT_EQ(Count(role), served);
}

TEST_P(ServedOnce, AVisitorThePlayerServedDuringTheClerksServiceIsNotServedAgain) {
  const Role& role = GetParam();
  Employee* clerk = ClerkWithAVisitor(role, 15);
  ASSERT_NE(clerk, nullptr);
  ASSERT_TRUE(StepUntilState(clerk, Employeestate::Serving, 3)) << "the clerk has taken the visitor";

  TakeSeat(role.counter);
  ServeAsPlayer(role);
  Leave(role.counter);
  const Tally served = Count(role);
  StepSeconds(20);  // the clerk's service has long run out
  EXPECT_EQ(Events(role.clerkEvent), 0);
  EXPECT_EQ(Count(role), served) << "no second reward, count, scanner use, stack or locker";
}

INSTANTIATE_TEST_SUITE_P(EveryCounterClerk, ServedOnce, testing::ValuesIn(kRoles),
                         [](const testing::TestParamInfo<Role>& info) { return info.param.name; });

// Staff count past the mismatch mark while the player is away; the next card the player sees
// there is still the mismatching one.
TEST_F(OneServicePerVisitor, AfterTheClerkServedTheFourthVisitorThePlayerStillMeetsAMismatchingCard) {
  OpenBankForClerks();
  const Role& account = kRoles[2];
  Employee* clerk = ClerkAtWork(account, 1);
  ASSERT_NE(clerk, nullptr);
  BankReceptionComputer& computer = Computer(account.counter);
  for (int i = 1; i <= 4; ++i) {
    SeatVisitor(account);
    ASSERT_TRUE(StepUntil([&] { return computer.ServedCustomerCount == i; }, 10 * 60)) << i;
    StepSeconds(0.5);
  }
  BankCustomer& fifth = SeatVisitor(account);
  fifth.customerFakeName = "Eve";
  fifth.customerFakeLastName = "Marsh";
  fifth.Cus_Picture = "pictures/iris.png";
  fifth.misMatch_Picture = "pictures/other.png";
  TakeSeat(account.counter);
  Step(2);
  ASSERT_TRUE(CounterHud().indentityPanel.shown);
  const bool nameDiffers = computer.NameTxt->text != CounterHud().nameTxt.text;
  const bool pictureDiffers = computer.customerPic->material.texture != fifth.Cus_Picture;
  EXPECT_TRUE(nameDiffers != pictureDiffers) << "the record disagrees with the card in exactly one way";
}

}  // namespace
