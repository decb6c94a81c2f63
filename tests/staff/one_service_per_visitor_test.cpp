// A visitor at a staffed counter is served once: by the clerk or by the player, whoever is first,
// never by both; and the mismatching card keeps coming once staff have counted past it.
#include <gtest/gtest.h>

#include "bank/bank_reception_identity.h"
#include "bank/bank_reception_screens.h"
#include "counter_clerk_scene_test.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/text_mesh.h"

namespace {

using namespace game;
using testing_support::CounterClerkSceneTest;
using testing_support::kRoles;
using testing_support::Role;

class ServedOnce : public CounterClerkSceneTest, public testing::WithParamInterface<Role> {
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
                         [](const testing::TestParamInfo<Role>& test) { return test.param.name; });

// Staff count past the mismatch mark while the player is away; the next card the player sees
// there is still the mismatching one.
class MismatchCycle : public CounterClerkSceneTest {};

TEST_F(MismatchCycle, AfterTheClerkServedTheFourthVisitorThePlayerStillMeetsAMismatchingCard) {
  OpenBankForClerks();
  const Role& account = kRoles[2];
  Employee* clerk = ClerkAtWork(account, 1);
  ASSERT_NE(clerk, nullptr);
  BankReceptionComputer& computer = Computer(account.counter);
  for (int i = 1; i <= 4; ++i) {
    SeatVisitor(account);
    ASSERT_TRUE(StepUntil([&] { return computer.identity->ServedCustomerCount == i; }, 10 * 60)) << i;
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
  const bool nameDiffers = computer.screens->NameTxt->text != CounterHud().nameTxt.text;
  const bool pictureDiffers = computer.screens->customerPic->material.texture != fifth.Cus_Picture;
  EXPECT_TRUE(nameDiffers != pictureDiffers) << "the record disagrees with the card in exactly one way";
}

}  // namespace
