// A game day in the open bank with every role hired: the clerks serve their counters, the cleaners,
// technicians and ATM officers work, and at the end no visitor or staff member is stuck and every
// change of the player's cash is a clerk's reward, an ATM's earning or an ATM officer's refill.
//
// CI runs a quarter of a day; LARKFIELD_STAFF_DAY_FRACTION=1 runs the whole day. A staffed soak of
// many days follows, shortened the same way.
#include <gtest/gtest.h>

#include <map>

#include "bank/atm_machine.h"
#include "bank/bank_locker_manager.h"
#include "bank/bank_safe.h"
#include "bank/money_box.h"
#include "engine/core/engine.h"
#include "bank/bank_reception_identity.h"
#include "bank/bank_reception_serving.h"
#include "bank/bank_reception_serving_steps.h"
#include "core/game_controller.h"
#include "engine/core/transform.h"
#include "staff/employee.h"
#include "staff/employee_manager.h"
#include "support/run_length.h"
#include "support/visitor_scene_test.h"

using namespace game;
using testing_support::VisitorSceneTest;
using Status = BankCustomer::CustomerStatus;

namespace {

double DayFraction() { return testing_support::RunLength("LARKFIELD_STAFF_DAY_FRACTION", 0.25); }

// The counters that have a clerk: account opening, deposit, withdrawal and lockers.
constexpr int kStaffedCounters = 4;
constexpr double kStuckSeconds = 40;

class StaffDayRunTest : public VisitorSceneTest {
 protected:
  EmployeeManager& Staff() { return *EmployeeManager::Instance; }
  BankReceptionComputer& Computer(int counter) { return *Bank().posCounters[static_cast<size_t>(counter)].Reception; }

  // Every work place of every department that has people gets one, for `days`.
  void HireEveryRole(float days) {
    for (int dept = 0; dept < static_cast<int>(Staff().departments.size()); ++dept) {
      if (Staff().departments[static_cast<size_t>(dept)].avlEmployees.empty()) continue;
      for (int place = 0; Staff().WorkPlace(dept, place); ++place) {
        Staff().WorkPlace(dept, place)->isUnlocked = true;
        ASSERT_NE(Staff().SpawnNewEmployee(dept, 0, place, days), nullptr) << dept << "/" << place;
      }
    }
  }

  // A furnished, open bank whose visitors go only to the staffed counters, with low ATMs, money in
  // a safe, and every role hired for `hireDays`.
  void OpenStaffedBank(float hireDays) {
    OpenFurnishedBank(3, 2, 12, true, "bank_chairs_steel_row");
    for (int c = 0; c < static_cast<int>(Bank().posCounters.size()); ++c)
      Bank().posCounters[static_cast<size_t>(c)].isActive = c < kStaffedCounters;
    Record().CounterReadyForCashierOfficer = Record().CounterReadyForTeller = Record().CounterReadyForOpOfficer = true;
    Record().OpenAccCustomerServed = 10;
    Player().playerLevel = 10;
    Player().playerCash = 100000;
    for (const auto& atm : Bank().AtmMachines) atm->GetComponent<AtmMachine>()->totalBalance = 50;
    BankSafe& safe = *BankLockerManager::instance->bankSafes[0]->GetComponent<BankSafe>();
    for (int i = 0; i < 4; ++i) {
      engine::GameObject* stack =
          engine::Instantiate("note_stack", &safe.safePoints[static_cast<size_t>(i)].point->transform());
      stack->transform().localScale = MoneyBox::StackScale();
      safe.safePoints[static_cast<size_t>(i)].isOccupied = true;
    }
    HireEveryRole(hireDays);
  }

  void WatchEveryFigure();

  // What the frame just run should have done to the player's cash.
  void Account() {
    for (int c = 0; c < kStaffedCounters; ++c) {
      const int served = BankReceptionIdentity::Of(Computer(c)).ServedCustomerCount;
      const int more = std::max(0, served - served_[c]);
      expected_ += more * serving_steps::Share(BankReceptionServing::Of(Computer(c)).TotalAmount, 2);  // a clerk's reward
      servedTotal_[c] += more;
      served_[c] = served;
    }
    for (const auto& o : Bank().AtmMachines) {
      auto* atm = o ? o->GetComponent<AtmMachine>() : nullptr;
      if (!atm) continue;
      const int before = atmBalance_.count(atm) ? atmBalance_[atm] : atm->totalBalance;
      const int now = atm->totalBalance;
      if (now < before) expected_ += AtmMachine::Earning(before - now);  // a visitor's withdrawal
      if (now > before) {
        expected_ -= now - before;  // an officer's refill, paid by the player
        ++refills_;
      }
      atmBalance_[atm] = now;
    }
  }

  // Seconds each agent has stood still in a state where it should be walking.
  template <class Agent, class Walking>
  void Watch(const std::vector<Agent*>& agents, Walking walking, const char* kind) {
    for (Agent* a : agents) {
      const uint64_t key = uint64_t{a->Id().index} << 32 | a->Id().generation;
      Seen& seen = seen_[key];
      const engine::Vec3 at = a->transform()->position();
      const int state = StateOf(a);
      if (seen.state != state || glm::distance(seen.at, at) > 0.05f) seen = {state, at, 0};
      else if (walking(a)) seen.still += kStep;
      ASSERT_LT(seen.still, kStuckSeconds) << kind << " " << a->gameObject()->name << " stands still in state " << state
                                           << " at " << at.x << "," << at.y << "," << at.z << Where(a);
    }
  }
  static std::string Where(const BankCustomer*) { return ""; }
  static std::string Where(const Employee* e) {
    auto p = [](const engine::Ref<engine::GameObject>& o) {
      if (!o) return std::string("none");
      const engine::Vec3 v = o->transform().position();
      return o->name + "(" + std::to_string(v.x) + "," + std::to_string(v.z) + ")";
    };
    return " work " + p(e->workPoint) + " rest " + p(e->restPoint);
  }
  static int StateOf(const BankCustomer* v) { return static_cast<int>(v->customerStatus); }
  static int StateOf(const Employee* e) { return static_cast<int>(e->employeestate); }

  struct Seen {
    int state = -1;
    engine::Vec3 at{0, 0, 0};
    double still = 0;
  };
  static constexpr double kStep = 1.0 / 60;
  std::map<uint64_t, Seen> seen_;
  std::map<AtmMachine*, int> atmBalance_;
  int served_[kStaffedCounters] = {};
  int servedTotal_[kStaffedCounters] = {};
  long long expected_ = 0;
  int refills_ = 0;
};

// The walking states of each kind of figure, where standing still for long means stuck.
bool WalkingVisitor(const BankCustomer* v) {
  return v->customerStatus != Status::WaitingForCounterPoint && v->customerStatus != Status::AtCounter;
}
bool WalkingStaff(const Employee* e) {
  switch (e->employeestate) {
    case Employeestate::MovingToWorkPlace:
    case Employeestate::MovingToRestingPlace:
    case Employeestate::Leaving:
    case Employeestate::PickCashBox:
    case Employeestate::MoveTowardSafe:
    case Employeestate::MoveBackTowardWorkPoint:
    case Employeestate::PickBriefCase:
    case Employeestate::MoveTowardLocker: return true;
    default: return false;
  }
}

void StaffDayRunTest::WatchEveryFigure() {
  Watch(Visitors(), WalkingVisitor, "visitor");
  Watch(engine::FindObjectsOfType<Employee>(), WalkingStaff, "employee");
}

TEST_F(StaffDayRunTest, EveryRoleWorksNoAgentIsStuckAndTheCashIsExplained) {
  OpenStaffedBank(2);
  if (HasFatalFailure()) return;
  const int hired = static_cast<int>(Staff().spawnedEmployees.size());

  expected_ = Player().playerCash;
  for (int c = 0; c < kStaffedCounters; ++c) served_[c] = BankReceptionIdentity::Of(Computer(c)).ServedCustomerCount;
  Account();
  const double seconds = DayFraction() * GameController::instance->dayCycleMinutes * 60;
  for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
    Step();
    Account();
    ASSERT_EQ(Player().playerCash, expected_) << "an unexplained change of cash at " << frame / 60.0 << " s";
    WatchEveryFigure();
    if (HasFatalFailure()) return;
  }

  EXPECT_EQ(static_cast<int>(Staff().spawnedEmployees.size()), hired) << "two days outlast the run";
  for (int c = 0; c < kStaffedCounters; ++c) EXPECT_GT(servedTotal_[c], 0) << "counter " << c << "'s clerk served";
  EXPECT_GT(refills_, 0) << "the ATM officers refilled";
  for (const auto& r : Spawner().activeCustomers) ASSERT_TRUE(r) << "a destroyed visitor is still listed";
}

// Days of play with every role hired for half of them: no figure ever stands stuck, every hire
// runs out and its figure leaves, and the trash keeps being cleared.
// CI plays half a day; LARKFIELD_STAFFED_SOAK_DAYS=30 plays thirty.
TEST_F(StaffDayRunTest, AStaffedSoakNeverLeavesAFigureStuckAndEveryHireEnds) {
  const double days = testing_support::RunLength("LARKFIELD_STAFFED_SOAK_DAYS", 0.5);
  // Hires a quarter of the run long: their duty counts only at work, and leaving takes a walk.
  OpenStaffedBank(static_cast<float>(days / 4));
  if (HasFatalFailure()) return;
  Record().TotalCustomerServed = 1000;  // trash in the hall from the start
  Bank().CheckTrashStatus();
  const double daySeconds = GameController::instance->dayCycleMinutes * 60.0;
  const int frames = static_cast<int>(days * daySeconds * 60);
  int cleared = 0;
  size_t trashBefore = Bank().ActiveTrashInBank.size();
  for (int frame = 0; frame < frames; ++frame) {
    Step();
    WatchEveryFigure();
    if (HasFatalFailure()) return;
    const size_t trash = Bank().ActiveTrashInBank.size();
    if (trash < trashBefore) cleared += static_cast<int>(trashBefore - trash);
    trashBefore = trash;
  }
  // Trips use up no duty, so the busiest clerks finish later (the more so with guards patrolling
  // the hall they cross): a further run for them to go.
  for (int frame = 0; frame < frames && !engine::FindObjectsOfType<Employee>().empty(); ++frame) {
    Step();
    WatchEveryFigure();
    if (HasFatalFailure()) return;
  }
  for (Employee* e : engine::FindObjectsOfType<Employee>())
    ADD_FAILURE() << e->gameObject()->name << " still here in state " << StateOf(e) << " with "
                  << (e->savableData ? e->savableData->remDutyTime : -1) << " s of duty left" << Where(e);
  EXPECT_TRUE(Staff().spawnedEmployees.empty()) << "every hire ran out";
  EXPECT_GT(cleared, 0) << "the cleaners cleared trash";
}

}  // namespace
