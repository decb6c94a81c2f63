// Bank visitors in the real, open bank: the spawner's loop, a visitor's timeline from the ticket
// machine to the exit, waiting chairs, the locker room, identities and requests, and ATM visitors.
#include <gtest/gtest.h>

#include "bank/atm_customer.h"
#include "bank/ticket_machine.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "support/visitor_scene_test.h"

using namespace game;
using testing_support::VisitorSceneTest;

namespace {

class BankCustomerTest : public VisitorSceneTest {};

TEST_F(BankCustomerTest, Explore) {
  OpenFurnishedBank(1, 1, 2);
  for (int s = 0; s < 40; ++s) {
    StepSeconds(1);
    std::string line;
    for (auto* v : Visitors()) {
      auto p = v->transform()->position();
      line += fmt::format(" [{} st{} c{} ({:.1f},{:.1f},{:.1f})]", v->gameObject()->transform().parent()->gameObject()->name,
                          static_cast<int>(v->customerStatus), v->counterIndex, p.x, p.y, p.z);
    }
    printf("t=%d active=%zu%s\n", s, Spawner().activeCustomers.size(), line.c_str());
  }
}

}  // namespace
