// ATM visitors in the open bank: to the reserved ATM, the payout after 7 s, the ATM freed and 2 XP
// as that frame ends, and the whole visitor gone at the exit.
#include "bank/atm_customer.h"

#include <gtest/gtest.h>

#include "bank/atm_machine.h"
#include "engine/animation/animator.h"
#include "engine/core/engine.h"
#include "support/visitor_scene_test.h"

using namespace game;
using testing_support::VisitorSceneTest;
using AtmStatus = AtmCustomer::AtmCustomerStatus;

namespace {

class AtmCustomerTest : public VisitorSceneTest {};

TEST_F(AtmCustomerTest, NoAtmVisitorComesBeforeTheFirstCustomerTutorial) {
  OpenFurnishedBank(0, 1, 0, false);
  StepSeconds(10);
  EXPECT_TRUE(engine::FindObjectsOfType<AtmCustomer>().empty());
}

TEST_F(AtmCustomerTest, TheVisitorIsPaidOutThenFreesTheAtmAndGivesXpAndIsGoneWholeAtTheExit) {
  OpenFurnishedBank(0, 1, 0);
  AtmMachine* atm = Bank().AtmMachines[0]->GetComponent<AtmMachine>();
  atm->totalBalance = 1000;
  ASSERT_TRUE(StepUntil([] { return !engine::FindObjectsOfType<AtmCustomer>().empty(); }));
  EXPECT_EQ(Events("atmcustomerarrived"), 1);
  AtmCustomer* v = engine::FindObjectsOfType<AtmCustomer>().front();
  engine::Ref<engine::GameObject> root = v->transform()->parent()->gameObject();
  engine::Ref<engine::GameObject> look = v->transform()->Find("Look")->gameObject();
  engine::Ref<AtmCustomer> visitor = v;
  EXPECT_TRUE(atm->isOccupie);
  EXPECT_TRUE(Spawner().activeCustomers.empty()) << "ATM visitors are not bank visitors";

  ASSERT_TRUE(StepUntil([&] { return v->atmCustomerStatus == AtmStatus::AtAtm; }));
  EXPECT_TRUE(v->anim->GetBool("isTouch"));
  const int xp = Player().playerXP;
  const int balance = atm->totalBalance;
  StepSeconds(6.9);
  EXPECT_EQ(atm->totalBalance, balance);
  EXPECT_TRUE(atm->isOccupie);
  EXPECT_EQ(Player().playerXP, xp);
  // The payout, then at the end of that frame the ATM is free and the XP given.
  ASSERT_TRUE(StepUntil([&] { return atm->totalBalance != balance; }, 30));
  EXPECT_FALSE(atm->isOccupie);
  EXPECT_EQ(Player().playerXP, xp + 2);
  EXPECT_EQ(v->atmCustomerStatus, AtmStatus::TowardExitPoint);
  ASSERT_TRUE(StepUntil([&] { return !root; }));
  EXPECT_FALSE(visitor);
  EXPECT_FALSE(look) << "the whole visitor goes";
}

}  // namespace
