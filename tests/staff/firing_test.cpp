// A counter clerk fired from the staff tab, whatever it was doing, walks out and is gone: nothing it
// was waiting on turns it back to its counter.
#include <gtest/gtest.h>

#include "bank/bank_locker_manager.h"
#include "bank/bank_reception_staffing.h"
#include "bank/bank_safe.h"
#include "counter_clerk_scene_test.h"
#include "staff/departments.h"

namespace {

using namespace game;
using testing_support::CounterClerkSceneTest;
using testing_support::kRoles;
using testing_support::Role;
using S = Employeestate;

// Fires a counter clerk from each state listed for its role and watches until the figure is gone.
// A generator pairs roles with states, the fixture plays the clerk into the wanted state through
// resting, locking or a seated visitor, and the firing goes through the office computer's buttons.
// The test then looks at the clerk after each frame, because a service or trip still under way
// could turn it back for just a moment.
struct Firing {
  int role;  // index into kRoles
  Employeestate state;
};

// The six common states go to every role, the rest only to the counter whose work reaches them. A
// role at counter 1 gets 6 + 4 + 1 = 11 cases, one at counter 3 gets 6 + 3 = 9.
std::vector<Firing> EveryStateOfEveryRole() {
  const Employeestate common[] = {S::MovingToWorkPlace, S::Waiting, S::Serving, S::MovingToRestingPlace, S::Rest,
                                  S::WaitingForWorkPlaceToUnlock};
  const Employeestate trays[] = {S::PickCashBox, S::MoveTowardSafe, S::MoveBackTowardWorkPoint,
                                 S::PlaceMoneyBoxOnCounter};
  const Employeestate briefcase[] = {S::PickBriefCase, S::MoveTowardLocker, S::PlacedBriefCaseInLocker};
  std::vector<Firing> out;
  for (int r = 0; r < 4; ++r) {
    for (Employeestate s : common) out.push_back({r, s});
    const int counter = kRoles[r].counter;
    if (counter == 1 || counter == 2) {
      for (Employeestate s : trays) out.push_back({r, s});
      // The two tray counters move money in opposite directions: counter 1 brings a full tray to
      // the safe, counter 2 fetches from it.
      out.push_back({r, counter == 1 ? S::PlaceMoneyInSafe : S::PickMoneyFromSafe});
    }
    if (counter == 3)
      for (Employeestate s : briefcase) out.push_back({r, s});
  }
  return out;
}

class FiredInAnyState : public CounterClerkSceneTest, public testing::WithParamInterface<Firing> {
 protected:
  // The clerk brought into the state the way play brings it there.
  Employee* ClerkIn(const Role& role, Employeestate state) {
    // A newly hired clerk is already on its way to the counter, so nothing more is needed.
    if (state == S::MovingToWorkPlace) return Hire(role.dept);
    Employee* clerk = ClerkAtWork(role, 30);
    // A missing clerk is handed back as null for the test's own assertion, before anything below
    // uses it.
    if (!clerk || state == S::Waiting) return clerk;
    BankReceptionComputer& computer = Computer(role.counter);
    switch (state) {
      case S::MovingToRestingPlace: computer.staffing->SendClerkToRest(); break;
      case S::Rest:
        computer.staffing->SendClerkToRest();
        EXPECT_TRUE(StepUntilState(clerk, S::Rest, 30));
        break;
      case S::WaitingForWorkPlaceToUnlock:
        // The lock goes on before the state change, so the clerk has a reason to keep waiting and
        // does not find its own place open again.
        Staff().WorkPlace(role.dept, 0)->isUnlocked = false;
        clerk->ChangeEmployeeState(state);
        break;
      default:  // serving, or a trip that a visitor's service starts
        // Thirty seconds keep the clerk serving long enough to be caught at it. For a trip, one
        // second gets the service over quickly so that the walk begins.
        clerk->servingTime = state == S::Serving ? 30 : 1;
        // Tray and safe are set up before the visitor sits down, since the service decides from
        // them whether a trip is needed.
        PrepareTrip(role);
        // The visitor is seated for every role; the condition only limits who asks for a locker
        // deposit.
        if (BankCustomer& visitor = SeatVisitor(role); role.counter == 3) visitor.selectedLockerAction = "Locker Deposit";
        EXPECT_TRUE(StepUntilState(clerk, state, 90)) << static_cast<int>(state);
    }
    return clerk;
  }
  // A full deposit tray, an empty payout tray beside a safe with money, or a locker deposit.
  void PrepareTrip(const Role& role) {
    if (role.counter == 1) {
      MoneyBox& tray = *Computer(1).MoneyBox;
      // Each slot gets both a stack and its occupied mark, so that what lies in the tray and what
      // the slots say agree.
      for (auto& slot : tray.trayPlacers) {
        Stack(slot.placerPoint.get());
        slot.isOccupied = true;
      }
    } else if (role.counter == 2) {
      MoneyBox& tray = *Computer(2).MoneyBox;
      // Emptying the payout tray is what sends the clerk to the safe, and the two stacks placed
      // there below give it something to bring back.
      for (int i = 0; i < tray.SlotCount(); ++i)
        if (tray.NoteStackAt(i)) tray.deleteNoteStack(i);
      BankSafe& safe = *BankLockerManager::instance->bankSafes[0]->GetComponent<BankSafe>();
      for (int i = 0; i < 2; ++i) {
        Stack(safe.safePoints[static_cast<size_t>(i)].point.get());
        safe.safePoints[static_cast<size_t>(i)].isOccupied = true;
      }
    }
  }
  // The fire button of the department's first row, and the confirmation's yes, on the office computer.
  void FireFromTheStaffTab(int dept) {
    // Every press opens the panel that holds the next button, so the order is fixed.
    Hud().officeComputer.OnPressPC();
    Press("Tab_Management");
    Press("MgmtTab_Staff");
    Press("StaffDept_" + std::to_string(dept));
    Press("StaffFire_" + std::to_string(dept) + "_0");
    Press("StaffFireYes");
  }
};

TEST_P(FiredInAnyState, TheClerkWalksOutAndNeverReturnsToItsCounter) {
  const Role& role = kRoles[GetParam().role];
  const Employeestate state = GetParam().state;
  OpenBankForClerks();
  Employee* clerk = ClerkIn(role, state);
  ASSERT_NE(clerk, nullptr);
  // Makes sure the case really starts in its own state; otherwise it would pass while testing
  // another one.
  ASSERT_EQ(clerk->employeestate, state);

  engine::Ref<Employee> fired = clerk;
  FireFromTheStaffTab(role.dept);
  ASSERT_TRUE(fired);
  EXPECT_EQ(fired->employeestate, S::Leaving);
  bool turnedBack = false, recordedAgain = false;
  // The checks gather over all frames, so a single frame back at work is remembered even if the
  // clerk leaves again. The wait lasts five seconds longer than the longest leaving walk, at 60
  // frames a second.
  const bool gone = StepUntil(
      [&] {
        if (!fired) return true;
        turnedBack |= fired->employeestate != S::Leaving;
        recordedAgain |= Bank().GiveCashierRef(role.counter) == fired->gameObject();
        return false;
      },
      static_cast<int>((Employee::kMaxLeavingSeconds + 5) * 60));
  EXPECT_FALSE(turnedBack) << "the fired clerk took up work again";
  EXPECT_FALSE(recordedAgain) << "the fired clerk became the counter's clerk again";
  EXPECT_TRUE(gone) << "the fired clerk is still in the bank";
  EXPECT_TRUE(Staff().savedRecords().empty()) << "nobody left to save";
}

std::string CaseName(const testing::TestParamInfo<Firing>& info) {
  static const char* const kStates[] = {
      "MovingToWorkPlace", "Waiting", "Serving", "MovingToRestingPlace", "Rest", "Leaving", "SwitchingAgentSurface",
      "WaitingForWorkPlaceToUnlock", "PickCashBox", "MoveTowardSafe", "PlaceMoneyInSafe", "MoveBackTowardWorkPoint",
      "PlaceMoneyBoxOnCounter", "PickMoneyFromSafe", "PickBriefCase", "MoveTowardLocker", "PlacedBriefCaseInLocker"};
  // The state's number picks the name, so the list must follow the order of the enum. Leaving and
  // SwitchingAgentSurface are in it only to keep the later names in step, as no case uses them.
  return std::string(kRoles[info.param.role].name) + "_" + kStates[static_cast<int>(info.param.state)];
}

INSTANTIATE_TEST_SUITE_P(EveryCounterClerk, FiredInAnyState, testing::ValuesIn(EveryStateOfEveryRole()), CaseName);

}  // namespace
