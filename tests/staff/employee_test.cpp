// The employee base and the staff registry in the real game scene: duty clock, animations, end of
// duty, the saved record and its damaged entries, moving to another place.
#include <gtest/gtest.h>

#include "core/serialization_manager.h"
#include "engine/core/engine.h"
#include "engine/graphics/text_mesh.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "staff/cleaner_manager.h"
#include "staff/emplayees_save_data.h"
#include "staff/employee.h"
#include "staff_scene_test.h"

namespace {

using namespace game;
using testing_support::StaffSceneTest;

// Runs one employee at a time through the live staff scene and checks three views of it together:
// the figure's state, the registry's list of occupied places, and the saved record. Tests hire
// first, then force a state or a remaining duty time, step some frames and read the results.
// Ending duty must clear the place and the record at once, while the figure itself lives on until
// it has walked out. Save tests start the engine a second time, so what they check afterwards can
// only have come from the file.
class EmployeeTest : public StaffSceneTest {};

// One real second reads as a minute and sixty as an hour, while the second argument says how many
// such hours make a day. With 4, 300 seconds is one day of 240 plus 60 left over, so 1D : 1H : 0M.
// Fractions are cut, not rounded: 239.98 stays at 59M. A day length of 0 must not divide, so 125
// seconds stays in hours, and a negative time reads as zero.
TEST(DutyClockText, DaysHoursAndMinutesUnpaddedFromRealSeconds) {
  struct Case {
    float seconds;
    int day;
    const char* text;
  } cases[] = {{239.98f, 4, "0D : 3H : 59M"}, {187, 4, "0D : 3H : 7M"}, {300, 4, "1D : 1H : 0M"},
               {960.5f, 4, "4D : 0H : 0M"},   {125, 0, "0D : 2H : 5M"}, {-3, 4, "0D : 0H : 0M"}};
  for (const Case& c : cases) EXPECT_EQ(DutyClockText(c.seconds, c.day), c.text) << c.seconds;
}

TEST_F(EmployeeTest, OnlyWaitingServingAndRestUseUpDutyAndTheClockShowsIt) {
  StartOpenBank();
  GameController::instance->dayCycleMinutes = 4;
  Employee* cleaner = Hire(EmployeeManager::kCleanerDept);
  ASSERT_NE(cleaner, nullptr);
  ASSERT_FLOAT_EQ(cleaner->savableData->remDutyTime, 240);
  // Each of these states must leave the 240 seconds untouched. Update is called directly, so
  // nothing else in the scene takes a turn between the state change and the check.
  for (Employeestate walking : {Employeestate::MovingToWorkPlace, Employeestate::MovingToRestingPlace,
                                Employeestate::PickCashBox, Employeestate::MoveTowardSafe,
                                Employeestate::WaitingForWorkPlaceToUnlock}) {
    cleaner->ChangeEmployeeState(walking);
    cleaner->Update();
    EXPECT_FLOAT_EQ(cleaner->savableData->remDutyTime, 240) << static_cast<int>(walking);
  }
  // Rest does use up duty. A single frame takes a fraction of a second off 240, and since the
  // clock cuts fractions, the text already drops from a full day to 3H : 59M.
  cleaner->ChangeEmployeeState(Employeestate::Rest);
  Step();
  EXPECT_EQ(cleaner->remaningutyTimeText->text, "0D : 3H : 59M");
  EXPECT_LT(cleaner->savableData->remDutyTime, 240);
}

TEST_F(EmployeeTest, StateChangesStartTheirAnimationsAndLeaveTheRoleOnesAlone) {
  StartOpenBank();
  Employee* e = Hire(EmployeeManager::kCleanerDept);
  ASSERT_NE(e, nullptr);
  struct Case {
    Employeestate state;
    int animation;  // -1: unchanged
  } cases[] = {{Employeestate::MovingToWorkPlace, 1}, {Employeestate::Waiting, 0}, {Employeestate::Serving, -1},
               {Employeestate::MovingToRestingPlace, 1}, {Employeestate::Rest, 0},
               {Employeestate::SwitchingAgentSurface, -1}, {Employeestate::WaitingForWorkPlaceToUnlock, 1},
               {Employeestate::PickCashBox, 1}, {Employeestate::MoveTowardSafe, 1},
               {Employeestate::PlaceMoneyInSafe, -1}, {Employeestate::MoveBackTowardWorkPoint, -1},
               {Employeestate::PlaceMoneyBoxOnCounter, -1}, {Employeestate::PickMoneyFromSafe, -1},
               {Employeestate::PickBriefCase, -1}, {Employeestate::MoveTowardLocker, -1},
               {Employeestate::PlacedBriefCaseInLocker, -1},
               {Employeestate::Leaving, 1}};  // last: nothing changes a leaving figure's state
  for (const Case& c : cases) {
    // Setting a value outside the table's expectations before every case lets -1 prove that the
    // state left the animation alone. Without it, a leftover 0 or 1 from the previous case could
    // pass for a fresh start.
    e->SetWorkerToPick();  // 4, which no state sets
    e->ChangeEmployeeState(c.state);
    EXPECT_EQ(e->AnimationState(), c.animation == -1 ? 4 : c.animation) << static_cast<int>(c.state);
  }
}

TEST_F(EmployeeTest, DutyEndsInOneFrameWithOneLeaveEventAndTheFigureWalksOut) {
  StartOpenBank();
  Employee* e = Hire(EmployeeManager::kCleanerDept, 1);
  ASSERT_NE(e, nullptr);
  // The reference turns empty once the figure is destroyed, which the raw pointer cannot show. The
  // last wait therefore tests the reference and no longer touches the pointer.
  engine::Ref<Employee> ref = e;
  e->ChangeEmployeeState(Employeestate::Rest);
  // Less than one frame's worth of duty, so the single step below must both run it out and do the
  // whole clean-up.
  e->savableData->remDutyTime = 0.001f;
  Step();
  EXPECT_EQ(e->employeestate, Employeestate::Leaving);
  EXPECT_FALSE(Staff().IsWorkplaceOccupied(EmployeeManager::kCleanerDept, 1)) << "freed at once";
  EXPECT_TRUE(Staff().spawnedEmployees.empty());
  EXPECT_TRUE(Staff().savedRecords().empty());
  EXPECT_EQ(CleanerManager::instance->totalCleanerSpawned, 0);
  EXPECT_TRUE(CleanerManager::instance->IsPlaceholderShown(1)) << "its placeholder is back";
  // Thirty more frames in the leaving state would expose an event sent on every frame instead of
  // once.
  Step(30);
  // The event carries 6, the type number that goes with department 5 in the saved records, not the
  // department number that the hiring buttons use. The place is 1 here, so the closing 0 is not
  // the place.
  EXPECT_EQ(Events("EmpLeav_6_0"), 1);
  EXPECT_TRUE(StepUntil([&] { return !ref; }, 90 * 60)) << "removed at its leaving point";
}

TEST_F(EmployeeTest, AFigureThatCannotReachItsWayOutIsRemovedAfterABoundedWalk) {
  StartOpenBank();
  Employee* e = Hire(EmployeeManager::kCleanerDept);
  engine::Ref<Employee> ref = e;
  engine::GameObject* nowhere = engine().CreateObject("Nowhere");
  nowhere->transform().SetPosition({0, 40, 0});  // far above any walkable floor
  e->OnEndDuty();
  // Replaced after duty has ended, so the walk out has already begun when its target becomes
  // unreachable.
  e->leavePoint = nowhere;
  StepSeconds(1);
  EXPECT_TRUE(ref) << "it tries first";
  // Given up once it stops getting closer, and never later than the longest leaving walk.
  EXPECT_TRUE(StepUntil([&] { return !ref; }, static_cast<int>(Employee::kMaxLeavingSeconds * 60)));
}

// Duty is days times minutes per day times 60: 1 x 4 x 60 = 240, and a part of a day counts too,
// 0.85 x 240 = 204.
TEST_F(EmployeeTest, HiringSetsTheDutyInRealSecondsFromTheDayLength) {
  StartOpenBank();
  GameController::instance->dayCycleMinutes = 4;
  EXPECT_FLOAT_EQ(Hire(EmployeeManager::kCleanerDept, 0, 1)->savableData->remDutyTime, 240);
  EXPECT_FLOAT_EQ(Hire(EmployeeManager::kCleanerDept, 1, 0.85f)->savableData->remDutyTime, 204);
}

TEST_F(EmployeeTest, TheRecordSurvivesARestartAndAFiredEmployeeIsNotInIt) {
  StartOpenBank();
  Employee* kept = Hire(EmployeeManager::kTechnicianDept, 1, 2);
  Employee* fired = Hire(EmployeeManager::kCleanerDept, 0, 2);
  ASSERT_TRUE(kept && fired);
  // Fired before the save, so its record must already be gone although its figure is still
  // walking.
  fired->OnEndDuty();
  ASSERT_TRUE(Staff().SaveData());
  RecordPath(EmplayeesSaveData::kKey);  // written before the restart
  StartEngine(LARKFIELD_DATA_DIR);
  StartGame();
  // Both pointers above belong to the first run; from here the person is fetched anew from the
  // registry.
  ASSERT_EQ(Staff().spawnedEmployees.size(), 1u);
  const Employee* back = Staff().spawnedEmployees.front().get();
  EXPECT_EQ(back->Type(), EmployeeType::Technician);
  EXPECT_EQ(back->savableData->workPointIndex, 1);
  EXPECT_TRUE(Staff().IsWorkplaceOccupied(EmployeeManager::kTechnicianDept, 1));
}

TEST_F(EmployeeTest, DamagedRecordsAreSkippedWithALogLineAndKeptForTheNextSave) {
  EmplayeesSaveData data;
  auto record = [](int type, int id, int place) {
    EmployeeSavableData r;
    r.employeeType = type;
    r.employeeId = id;
    r.workPointIndex = place;
    r.remDutyTime = 100;
    r.departmentID = 5;
    return r;
  };
  // Only the first record is whole. The others have, in order, an id beyond the list, a negative
  // place, an unknown type and a negative id.
  data.savedEmployees = {record(6, 0, 0), record(6, 99, 0), record(6, 0, -1), record(42, 0, 0), record(6, -2, 1)};
  StartGame();
  ASSERT_TRUE(SerializationManager::Save(data, EmplayeesSaveData::kKey));
  RecordPath(EmplayeesSaveData::kKey);
  StartEngine(LARKFIELD_DATA_DIR);
  StartGame();
  EXPECT_EQ(Staff().spawnedEmployees.size(), 1u) << "only the whole record comes back";
  ASSERT_TRUE(Staff().SaveData());
  RecordPath(EmplayeesSaveData::kKey);
  auto again = SerializationManager::LoadFile<EmplayeesSaveData>(EmplayeesSaveData::kKey);
  ASSERT_TRUE(again);
  // One living employee plus the four records that could not be used. Entries 1 and 3 still hold
  // their odd values, so saving neither drops nor repairs them.
  ASSERT_EQ(again->savedEmployees.size(), 5u);
  EXPECT_EQ(again->savedEmployees[1].employeeId, 99);
  EXPECT_EQ(again->savedEmployees[3].employeeType, 42);
}

TEST_F(EmployeeTest, AnEmployeeMovedToAnotherPlaceKeepsItsOwnRecordAndCanStillBeFired) {
  StartOpenBank();
  Employee* e = Hire(EmployeeManager::kCleanerDept, 0, 1);
  // Keeps hold of the record itself, so the later comparison asks whether it is the same record
  // and not merely one with equal values.
  const auto record = e->savableData;
  Staff().WorkPlace(EmployeeManager::kCleanerDept, 0)->isUnlocked = false;
  Staff().WorkPlace(EmployeeManager::kCleanerDept, 1)->isUnlocked = true;
  e->ChangeEmployeeState(Employeestate::WaitingForWorkPlaceToUnlock);
  // Nearly run out, so the employee looks for another place within the next two frames. Place 0 is
  // locked and place 1 open by then, which leaves 1 as the one to move to.
  e->workPlaceUnlockTimer = 0.01f;
  Step(2);
  EXPECT_EQ(e->employeestate, Employeestate::MovingToWorkPlace);
  EXPECT_EQ(e->savableData, record) << "the same record, moved";
  EXPECT_EQ(record->workPointIndex, 1);
  EXPECT_FALSE(record->isPermanent);
  EXPECT_GT(record->remDutyTime, 200);
  EXPECT_FALSE(Staff().IsWorkplaceOccupied(EmployeeManager::kCleanerDept, 0));
  EXPECT_TRUE(Staff().IsWorkplaceOccupied(EmployeeManager::kCleanerDept, 1));
  ASSERT_EQ(Staff().savedRecords().size(), 1u);
  // Firing after the move must release place 1, the new one, and find the record that moved along.
  e->OnEndDuty();
  EXPECT_TRUE(Staff().savedRecords().empty());
  EXPECT_FALSE(Staff().IsWorkplaceOccupied(EmployeeManager::kCleanerDept, 1));
}

TEST_F(EmployeeTest, WorkPlaceLocksGoByTypeAndGuardsIgnoreThem) {
  StartGame();
  EXPECT_EQ(Staff().GetWorkplaceIndex(EmployeeManager::kSecurityGuardDept), 0) << "locks do not stop a guard";
  EXPECT_EQ(Staff().GetWorkplaceIndex(EmployeeManager::kCleanerDept), -1);
  // Unlocking place 1 alone makes the search return 1, past the locked place 0. Before this it
  // returned -1, the same answer as for a department that does not exist.
  Staff().SetDeptWorkPlaceLockState(EmployeeType::Cleaner, 1, true);
  Staff().SetDeptWorkPlaceLockState(EmployeeType::Cleaner, 7, true);  // no such place: ignored
  EXPECT_EQ(Staff().GetWorkplaceIndex(EmployeeManager::kCleanerDept), 1);
  EXPECT_EQ(Staff().GetWorkplaceIndex(99), -1);
}

}  // namespace
