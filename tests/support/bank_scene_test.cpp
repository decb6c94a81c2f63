// BankSceneTest's steps that need a counter's computer, kept here so the fixture's header does not
// bring the computer to every bank test.
#include "support/bank_scene_test.h"

#include "bank/bank_reception_computer.h"

namespace testing_support {

void BankSceneTest::TakeCounterSeat(int counter, double settleSeconds) {
  game::BankReceptionComputer& computer = *Bank().posCounters[static_cast<size_t>(counter)].Reception;
  MovePlayerTo({computer.transform()->position().x, 0, 8.8f});
  Run("tap BankCounters/Counter_" + std::to_string(counter) + "/Desk/Computer\nwait " +
      std::to_string(settleSeconds) + "\n");
  ASSERT_TRUE(computer.enterCounter) << Message();
}

}  // namespace testing_support
