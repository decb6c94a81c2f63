// A long day in the open bank: visitors keep coming, take tickets, wait, sit at every counter, are
// served or refused or sent to the locker room the way counter staff do it, ATM visitors use the
// ATMs, and at the end every visitor left is in a valid state and none is stuck.
//
// CI runs a few game minutes; LARKFIELD_LONG_RUN_MINUTES=30 runs the full half hour.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>

#include "bank/atm_customer.h"
#include "bank/atm_machine.h"
#include "bank/ticket_machine.h"
#include "engine/core/transform.h"
#include "premises/bank_chairs.h"
#include "support/run_length.h"
#include "support/visitor_scene_test.h"

using namespace game;
using testing_support::VisitorSceneTest;
using Status = BankCustomer::CustomerStatus;

namespace {

double RunMinutes() { return testing_support::RunLength("LARKFIELD_LONG_RUN_MINUTES", 4); }

class BankVisitorsLongRunTest : public VisitorSceneTest {
 protected:
  // What the counters' staff do with the visitor seated at each counter: most are served, some
  // refused, locker visitors go to the locker room.
  void ServeOnePerCounter() {
    for (const auto& counter : Bank().posCounters) {
      engine::GameObject* visitor = Spawner().ReturnCustomerToReception(counter.counterId);
      auto* customer = visitor ? visitor->GetComponent<BankCustomer>() : nullptr;
      if (!customer) continue;
      ++served_;
      if (customer->CustomerAction() == "Locker Counter") customer->MoveTowardsLockerRoom(&lockerPoint_->transform());
      else if (served_ % 4 == 0) customer->Reject();
      else customer->MoveTowardExitPoint();
    }
  }
  // Seconds each live visitor has spent in its current state without moving; visitors no longer
  // there have left, ATM visitors are counted as they come.
  void Watch(double dt) {
    std::map<uint64_t, Seen> next;
    for (auto* a : engine::FindObjectsOfType<AtmCustomer>()) atmVisitors_.insert(Key(a));
    for (auto* v : Visitors()) {
      const uint64_t key = Key(v);
      Seen seen = seen_.count(key) ? seen_[key] : Seen{v->customerStatus, v->transform()->position(), 0};
      const bool moved = glm::distance(seen.at, v->transform()->position()) > 0.05f;
      if (seen.status != v->customerStatus || moved) seen = {v->customerStatus, v->transform()->position(), 0};
      else seen.still += dt;
      next[key] = seen;
    }
    for (const auto& [v, seen] : seen_) left_ += !next.count(v);
    seen_ = std::move(next);
  }
  // One key per object over the run: addresses are reused, ids and generations are not.
  static uint64_t Key(const engine::Object* o) { return uint64_t{o->Id().index} << 32 | o->Id().generation; }
  struct Seen {
    Status status;
    engine::Vec3 at;
    double still;
  };
  std::map<uint64_t, Seen> seen_;
  engine::GameObject* lockerPoint_ = nullptr;
  int served_ = 0;
  int left_ = 0;
  bool sawWaiting_ = false, sawLockerRoom_ = false;
  std::set<uint64_t> atmVisitors_;
};

TEST_F(BankVisitorsLongRunTest, EveryVisitorIsGoneOrInAValidStateAndNoneIsStuck) {
  OpenFurnishedBank(3, 2, 12, true, "bank_chairs_steel_row");
  for (auto& counter : Bank().posCounters) counter.isActive = true;
  for (const auto& atm : Bank().AtmMachines) atm->GetComponent<AtmMachine>()->totalBalance = 1000000;
  lockerPoint_ = engine().CreateObject("LockerTarget");
  lockerPoint_->transform().SetPosition({17, 0, -3});

  const double seconds = RunMinutes() * 60;
  for (double t = 0; t < seconds; t += 1) {
    StepSeconds(1);
    Watch(1);
    if (static_cast<int>(t) % 30 == 0) ServeOnePerCounter();
    for (const auto& [v, seen] : seen_) {
      sawWaiting_ |= seen.status == Status::WaitingForCounterPoint;
      sawLockerRoom_ |= seen.status == Status::AtLockerRoom;
      const bool waits = seen.status == Status::WaitingForCounterPoint || seen.status == Status::AtCounter;
      if (!waits) ASSERT_LT(seen.still, 40) << "visitor stands still in state " << static_cast<int>(seen.status);
    }
  }

  // Every listed visitor is alive; what each holds agrees with its state.
  for (const auto& r : Spawner().activeCustomers) ASSERT_TRUE(r) << "a destroyed visitor is still listed";
  EXPECT_EQ(Spawner().activeCustomers.size(), Visitors().size());
  int atCounter = 0;
  for (auto* v : Visitors()) {
    EXPECT_LE(static_cast<int>(v->customerStatus), static_cast<int>(Status::Leaving));
    if (v->customerStatus == Status::AtCounter || v->customerStatus == Status::MovingToCounter) {
      ++atCounter;
      EXPECT_TRUE(Bank().posCounters[static_cast<size_t>(v->counterIndex)].isOccupied);
    }
  }
  int held = 0;
  for (const auto& c : Bank().posCounters) held += c.isOccupied;
  EXPECT_GE(held, atCounter);
  // The bank kept moving: visitors left all along, ATM visitors came, some waited on chairs and some
  // went through the locker room (the event list keeps only the latest events, so these are seen
  // in the run itself).
  const double minutes = RunMinutes();
  EXPECT_GT(left_, static_cast<int>(minutes * 6)) << "visitors keep leaving";
  EXPECT_GT(static_cast<int>(atmVisitors_.size()), static_cast<int>(minutes * 2));
  EXPECT_TRUE(sawWaiting_);
  EXPECT_TRUE(sawLockerRoom_);
}

}  // namespace
