// Hiring and firing through the player's inputs: the hiring tab's checks and charge, placeholders
// and their videos, the role managers' level checks, and the staff tab's rows and firing.
#include <gtest/gtest.h>

#include "core/player_data.h"
#include "core/player_data_manager.h"
#include "engine/core/engine.h"
#include "engine/core/script_runner_player.h"
#include "engine/ui/rect_transform.h"
#include "engine/graphics/text_mesh.h"
#include "engine/ui/text.h"
#include "staff/cashier_manager.h"
#include "staff/cleaner_manager.h"
#include "staff/employee_rv.h"
#include "staff/security_guard_manager.h"
#include "staff/staff_level_checks.h"
#include "staff/technician_manager.h"
#include "staff_scene_test.h"
#include "ui/employees_ui_manager.h"
#include "ui/hiring_rv_panel.h"
#include "ui/hiring_staff_ui_manager.h"

namespace {

using namespace game;
using testing_support::StaffSceneTest;

// Hires and fires by pressing the same buttons a player would, then compares the answer on screen
// with cash, registry, records and events. Three ways in are covered: the hiring tab with its
// checks and price, the placeholders that hire after a number of videos, and the staff tab that
// lists and fires. Tests change prices, locks and levels in the live scene before the press,
// because the checks read them at that moment.
class HiringTest : public StaffSceneTest {
 protected:
  HiringStaffUIManager& Tab() { return *HiringStaffUIManager::instance; }
  // Hands out the live entry by reference, so a test can change a person's price or unlock level
  // and the hiring tab will meet the change.
  EmployeeData& Person(int dept, int i = 0) { return Staff().departments[static_cast<size_t>(dept)].avlEmployees[static_cast<size_t>(i)]; }
};

TEST_F(HiringTest, AFractionalPriceIsShownWholeButTheFractionIsNeverPaid) {
  StartOpenBank();
  Person(EmployeeManager::kCleanerDept).hiringCosts = {{CostType::Cash, 150.5f}};
  // Without an open place the hire would be refused for lack of a counter, whatever the cash.
  Staff().WorkPlace(EmployeeManager::kCleanerDept, 0)->isUnlocked = true;
  OpenHiringTab(EmployeeManager::kCleanerDept);
  Press("HireEntry_5_0");
  // The period starts at one day and must stay there, so the two presses that follow give three.
  // Had it dropped to zero, they would give only two.
  Press("HireDaysMinus");
  EXPECT_EQ(Tab().hiringPeriodText.text, "1") << "never below one day";
  Press("HireDaysPlus");
  Press("HireDaysPlus");
  EXPECT_EQ(Tab().hiringPriceText.text, "451.5");
  // Half a unit below the shown 3 x 150.5 = 451.5. The hire still goes through, because the check
  // and the payment both use the whole number 451.
  Player().playerCash = 451;
  Press("HireConfirmButton");
  EXPECT_EQ(Tab().responseText.text, "Employee Hired Successfully!");
  EXPECT_EQ(Player().playerCash, 0) << "451 paid, the same whole amount the check compared";
  ASSERT_EQ(Staff().spawnedEmployees.size(), 1u);
  // Three days in real seconds: minutes per day times 3, times 60.
  EXPECT_FLOAT_EQ(Staff().savedRecords().front()->remDutyTime, static_cast<float>(GameController::instance->dayCycleMinutes * 3) * 60.f);
  EXPECT_EQ(Events("Cshr_5_0_Hrd"), 1);
}

TEST_F(HiringTest, TheChecksComeInTheirOrder) {
  StartOpenBank(2);
  // Closed bank and empty purse at the same time, so the message that appears shows which check
  // comes first.
  GameController::instance->gameData->bankOpenStatus = false;
  Player().playerCash = 0;
  OpenHiringTab(EmployeeManager::kTellerDept);
  Press("HireEntry_3_0");
  Press("HireConfirmButton");
  EXPECT_EQ(Message(), "Open Bank To Hire Teller") << "before the cash check";
  EXPECT_TRUE(Tab().hiringConfirmPanel.shown);
  EXPECT_FALSE(Hud().messages.notEnoughCashPanel.shown);

  Press("HiringDept_5");  // a cleaner needs no open bank
  Press("HireEntry_5_0");
  Press("HireConfirmButton");
  EXPECT_TRUE(Hud().messages.notEnoughCashPanel.shown);
  // Lack of cash closes the offer, unlike the closed bank above, which leaves it open. That is why
  // the person has to be chosen again below.
  EXPECT_FALSE(Tab().hiringConfirmPanel.shown);
  EXPECT_EQ(Events("NoCshEmp_5_0"), 1);
  engine::GameObject* closeNoCash = engine::script_actions::FindTarget(engine(), "NotEnoughCash/Window/Close");
  ASSERT_TRUE(closeNoCash);
  ASSERT_TRUE(FingerPress(*closeNoCash));  // it covers the list; its X only closes it
  EXPECT_FALSE(Hud().messages.notEnoughCashPanel.shown);
  EXPECT_FALSE(Hud().officeComputer.pcTabs[2].tabPanel.shown) << "the X went to the offers";

  // With cash no longer in the way, the next refusal is about the place, as every cleaner place is
  // still locked.
  Player().playerCash = 100000;
  Press("HireEntry_5_0");
  Press("HireConfirmButton");
  EXPECT_EQ(Tab().responseText.text, "You do not have any counter for additional Employees!");
  // The answer covers the refused offer while it is read: nothing of the offer can be pressed.
  engine::GameObject* hire = engine::script_actions::FindTarget(engine(), "HireConfirmButton");
  ASSERT_TRUE(hire);
  EXPECT_FALSE(FingerPress(*hire)) << "the offer's hire button was pressable under the answer";
  const engine::Rect answer = engine::RectTransform::Of(*Tab().responsePanel.panel)->screenRect();
  const engine::Rect offer = engine::RectTransform::Of(*Tab().hiringConfirmPanel.panel)->screenRect();
  // The overlap of the two rectangles equals the offer only when the answer covers all of it.
  EXPECT_EQ(answer.Intersect(offer), offer) << "part of the offer shows beside the answer";
  Press("HireResponseOk");
  Press("HireCancelButton");  // the refused offer is still there once the answer is closed
  Staff().WorkPlace(EmployeeManager::kCleanerDept, 0)->isUnlocked = true;
  // The place is open now, so the person's own level is the one thing left to refuse.
  Person(EmployeeManager::kCleanerDept, 1).unlockLevel = 4;
  Press("HireEntry_5_1");
  Press("HireConfirmButton");
  EXPECT_EQ(Tab().responseText.text, "Need Level 4 to Unlock");
  // None of the refusals may have taken cash or left an employee behind.
  EXPECT_EQ(Player().playerCash, 100000);
  EXPECT_TRUE(Staff().spawnedEmployees.empty());
}

TEST_F(HiringTest, APlaceholderCountsItsVideosDownAndHiresAtTheLast) {
  StartOpenBank();
  // The level checks bring up the placeholders, so they have to run before one can be looked for.
  RunStaffLevelChecks();
  EmployeeRV* rv = CleanerManager::instance->cleanerRV[0].get();
  ASSERT_TRUE(rv && rv->gameObject()->activeInHierarchy());
  ASSERT_EQ(rv->requiredRVToUnlock, 3);
  EXPECT_EQ(rv->remaningAdsText->text, "3");
  // Two of the three videos only lower the count, 3 to 2 to 1, and hire nobody. The third is
  // watched after the loop because its outcome differs.
  for (const char* left : {"2", "1"}) {
    // Walked up to and looked at, as a person does: the offer closes once the player looks away.
    Run("walk-to " + rv->gameObject()->name + "\nlook-at " + rv->gameObject()->name + "\ntap " + rv->gameObject()->name + "\n");
    ASSERT_TRUE(HiringRVPanel::instance->IsOpen());
    EXPECT_EQ(HiringRVPanel::instance->headingText.text, "Hire A Cleaner");
    Press("WatchVideo");
    // The count falls only after the video has run, so the test waits for the text instead of
    // reading it straight after the press.
    ASSERT_TRUE(StepUntil([&] { return rv->remaningAdsText->text == left; }, 10 * 60)) << left;
    EXPECT_TRUE(Staff().spawnedEmployees.empty());
  }
  Run("tap " + rv->gameObject()->name + "\n");
  Press("WatchVideo");
  ASSERT_TRUE(StepUntil([&] { return !Staff().spawnedEmployees.empty(); }, 10 * 60));
  EXPECT_FALSE(rv->gameObject()->activeSelf()) << "hidden while its person holds the place";
  // The count is back at its full 3 for the next time the placeholder is shown.
  EXPECT_EQ(rv->remaningAdsText->text, "3");
  EXPECT_EQ(Message(), "Cleaner hired");
  EXPECT_EQ(Events("CleanerRVhired"), 1);
  EXPECT_EQ(Player().playerCash, Bank().bankProperties.bankPrice - Bank().bankProperties.bankPrice) << "no cash";
}

TEST_F(HiringTest, CounterPlaceholdersWaitForTheLockerTutorialOthersOnlyForTheLevel) {
  StartOpenBank();
  // With the flag off, the counter's placeholder stays hidden and its place locked, while the
  // cleaner's appears from the same call. Turning the flag on and running the checks again changes
  // both for the counter.
  Record().CounterReadyForOpOfficer = false;
  RunStaffLevelChecks();
  EXPECT_FALSE(CashierManager::instance->IsPlaceholderShown(0));
  EXPECT_FALSE(Staff().IsWorkplaceUnlocked(EmployeeManager::kCashierOfficerDept, 0));
  EXPECT_TRUE(CleanerManager::instance->IsPlaceholderShown(0));
  Record().CounterReadyForOpOfficer = true;
  RunStaffLevelChecks();
  EXPECT_TRUE(CashierManager::instance->IsPlaceholderShown(0));
  EXPECT_TRUE(Staff().IsWorkplaceUnlocked(EmployeeManager::kCashierOfficerDept, 0));

  // Lowered after the level checks have run, so the placeholder that returns when the technician
  // leaves cannot owe its return to the player's level.
  Player().playerLevel = 1;
  Employee* early = Hire(EmployeeManager::kTechnicianDept, 1);
  ASSERT_NE(early, nullptr);
  early->OnEndDuty();
  EXPECT_TRUE(TechnicianManager::instance->IsPlaceholderShown(1)) << "shown when it leaves, whatever the level";
}

// The guards' placeholders, never shown before, wait for the guards' unlock level (5) at the
// start of a game scene: a new player sees no figures and no count of videos in the hall.
TEST_F(HiringTest, GuardPlaceholdersAndTheirCountAppearAtTheStartOnlyFromTheGuardsLevel) {
  constexpr int guardsLevel = 5;
  // The lowest level, the last one that is too low and the first that is enough, so a limit off by
  // one would show.
  for (const int level : {1, guardsLevel - 1, guardsLevel}) {
    SCOPED_TRACE(level);
    BootMenu();
    // Set in the menu, before the game scene is entered, because the placeholders are decided as
    // that scene starts.
    CurrentPlayer()->playerLevel = level;
    EnterGame();
    StepUntilStarted();
    StepSeconds(1.5);
    const auto& places = SecurityGuardManager::instance->securityGuards;
    ASSERT_EQ(places.size(), 2u);
    for (const auto& place : places) {
      EmployeeRV* rv = place.securityGuardRV->GetComponent<EmployeeRV>();
      // Ties the constant above to the guards' own data; if their level changes, this fails first
      // and explains the rest.
      ASSERT_EQ(rv->Person().unlockLevel, guardsLevel);
      const bool drawn = rv->remaningAdsText->isActiveAndEnabled();
      EXPECT_EQ(place.securityGuardRV->activeInHierarchy(), level >= guardsLevel);
      // A count that is not drawn is compared as empty text, since the text object may hold a
      // number while it is hidden.
      EXPECT_EQ(drawn ? rv->remaningAdsText->text : "", level >= guardsLevel ? "3" : "");
    }
  }
}

TEST_F(HiringTest, TheStaffTabListsHiresAndFiringFreesThePlaceAndDropsTheRecord) {
  StartOpenBank();
  Employee* first = Hire(EmployeeManager::kCleanerDept, 0, 2);
  Hire(EmployeeManager::kCleanerDept, 1, 2);
  Hud().officeComputer.OnPressPC();
  Press("Tab_Management");
  Press("MgmtTab_Staff");
  Press("StaffDept_5");
  EmployeesUIManager& tab = *EmployeesUIManager::instance;
  ASSERT_EQ(tab.RowCount(EmployeeManager::kCleanerDept), 2);
  // One frame lets the row fill in its remaining time before it is read.
  Step();
  auto* row = engine().Find("StaffRow_5_0");
  ASSERT_NE(row, nullptr);
  auto* text = row->transform().Find("RemTime")->gameObject()->GetComponent<engine::Text>();
  // A search that may match only at position 0, so this asks whether the text begins with the
  // label; the time after it keeps changing.
  EXPECT_EQ(text->text.rfind("Remaining Time:", 0), 0u) << text->text;

  Press("StaffFire_5_0");
  EXPECT_TRUE(tab.firingConfirmPanel.shown);
  Press("StaffFireYes");
  EXPECT_EQ(Message(), "Employee Fired");
  EXPECT_EQ(first->employeestate, Employeestate::Leaving);
  EXPECT_FALSE(Staff().IsWorkplaceOccupied(EmployeeManager::kCleanerDept, 0)) << "free while it walks out";
  // Place 0 is offered again as the first free one, although the fired cleaner is still in the
  // hall.
  EXPECT_EQ(Staff().GetWorkplaceIndex(EmployeeManager::kCleanerDept), 0);
  EXPECT_EQ(Staff().savedRecords().size(), 1u);
  EXPECT_EQ(Events("EmpFrd_6_0"), 1);
  EXPECT_EQ(tab.RowCount(EmployeeManager::kCleanerDept), 1);

  // The remaining row keeps the name it was given, so the second cleaner is still number 1 after
  // row 0 has gone.
  Press("StaffFire_5_1");
  Press("StaffFireYes");
  EXPECT_EQ(tab.RowCount(EmployeeManager::kCleanerDept), 0);
  EXPECT_TRUE(engine().Find("StaffDeptPanel_5")->transform().Find("EmptyNote")->gameObject()->activeSelf())
      << "the empty note in the same frame";
}

}  // namespace
