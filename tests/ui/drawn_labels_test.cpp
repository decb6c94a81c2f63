// What the panels a person opens really draw: each panel is reached through the player's inputs
// (walking, looking, tapping, touching the screen) and each of its labels must be on screen with
// words in it, read from the UI's draw list rather than from the game's copy of the text.
#include <gtest/gtest.h>

#include <cctype>
#include <set>

#include "engine/core/engine.h"
#include "engine/core/files.h"
#include "engine/core/paths.h"
#include "engine/ui/image.h"
#include "staff/cleaner_manager.h"
#include "staff/employee_rv.h"
#include "staff/staff_level_checks.h"
#include "staff/staff_scene_test.h"
#include "support/screen_ui.h"
#include "ui/employee_display_button.h"
#include "ui/hiring_rv_panel.h"
#include "ui/hiring_staff_ui_manager.h"
#include "ui/ui_controller.h"

namespace {

// The whole HUD hub, for the panels it keeps itself.
game::UIController& Ui() { return *game::UIController::instance; }

using namespace game;
using testing_support::DrawnText;

// "ServiceOfficer": a capital straight after a small letter, as identifiers join words.
bool RunsWordsTogether(const std::string& text) {
  // Starts at the second letter because each is compared with the one before; empty and one-letter
  // texts give false. "ATM Officer" passes, since its capitals follow a capital or a space. The
  // casts matter because the character tests are undefined for negative values.
  for (size_t i = 1; i < text.size(); ++i)
    if (std::isupper(static_cast<unsigned char>(text[i])) && std::islower(static_cast<unsigned char>(text[i - 1]))) return true;
  return false;
}

// The tests share one way in: start a bank at a chosen level, reach a panel by script or touch,
// then read its labels through Drawn.
class DrawnLabelsTest : public testing_support::StaffSceneTest {
 protected:
  std::string Drawn(const UiLabel& label) {
    // An EXPECT, since an ASSERT cannot leave a function that returns a value. An unbound label is
    // reported once here and then reads as empty instead of being dereferenced.
    EXPECT_TRUE(label.label) << "the label is bound to a text";
    return label.label ? DrawnText(engine(), *label.label) : "";
  }
  std::string Drawn(const std::string& name) { return DrawnText(engine(), name); }
  // A player past the tutorial, so none of its panels lies over the controls.
  void StartPastTheTutorial(int level = 10) {
    // The finished tutorial is seeded before the bank starts, so that it is there when the game
    // comes up.
    SeedFinishedTutorial();
    StartOpenBank(level);
  }
  void OpenOfficeComputer() {
    // The order is a person's: come within reach, aim, then tap. The frames in between let the
    // game notice the aim before the tap and open the panel after it.
    Run("walk-to OfficeComputer/OfficePC\nlook-at OfficeComputer/OfficePC\nframes 2\ntap OfficeComputer/OfficePC\nframes 2");
  }
};

TEST_F(DrawnLabelsTest, TheHiringTabAndItsConfirmationShowTheRoleDaysAndPrice) {
  StartPastTheTutorial(3);
  OpenOfficeComputer();
  // Each touch uncovers the button for the next one, so the order of the names matters.
  for (const char* name : {"Tab_Management", "MgmtTab_Hiring", "HiringDept_2"}) TouchUi(name);
  EXPECT_EQ(Drawn("HireEntry_2_0/Type"), "Cashier Officer") << "the role as a person reads it";
  EXPECT_EQ(Drawn("HireEntry_2_0/Tag"), "Trainee");
  // Level 3 is the edge case: the same entry is locked at level 2, where its label names level 3.
  EXPECT_EQ(Drawn("HireEntry_2_0/LockLevel"), "") << "no level to reach at the department's own level";
  EXPECT_EQ(Drawn("HireEntry_2_0/Price/Amount"), "150");

  TouchUi("HireEntry_2_0");
  HiringStaffUIManager& tab = *HiringStaffUIManager::instance;
  EXPECT_EQ(Drawn(tab.workerTypeHeading), "Cashier Officer");
  EXPECT_EQ(Drawn(tab.hiringPeriodText), "1");
  EXPECT_EQ(Drawn(tab.hiringPriceText), "150");
  // One more day doubles the price: 2 days at 150 is 300. Both labels must follow the same press.
  TouchUi("HireDaysPlus");
  EXPECT_EQ(Drawn(tab.hiringPeriodText), "2");
  EXPECT_EQ(Drawn(tab.hiringPriceText), "300");
}

// The store's till workers are hired as what they do there, in the list and on its confirmation.
TEST_F(DrawnLabelsTest, TheStoreCashiersDepartmentListsStoreCashiers) {
  StartPastTheTutorial(5);
  OpenOfficeComputer();
  for (const char* name : {"Tab_Management", "MgmtTab_Hiring", "HiringDept_8"}) TouchUi(name);
  HiringStaffUIManager& tab = *HiringStaffUIManager::instance;
  // Without this an empty department would pass, as the loop below would have nothing to check.
  ASSERT_FALSE(tab.EntriesOf(8).empty());
  for (EmployeeDisplayButton* entry : tab.EntriesOf(8))
    EXPECT_EQ(DrawnText(engine(), *entry->empTypeTxt), "Store Cashier") << entry->gameObject()->name;
  TouchUi("HireEntry_8_0");
  EXPECT_EQ(Drawn(tab.workerTypeHeading), "Store Cashier");
}

TEST_F(DrawnLabelsTest, EveryHireablePersonShowsARoleAndAPortraitOfTheirOwn) {
  // Uses the default level of 10, and the loop below visits each department the tab holds.
  StartPastTheTutorial();
  OpenOfficeComputer();
  for (const char* name : {"Tab_Management", "MgmtTab_Hiring"}) TouchUi(name);
  HiringStaffUIManager& tab = *HiringStaffUIManager::instance;
  for (int dept = 0; dept < static_cast<int>(tab.deptRefs.size()); ++dept) {
    TouchUi("HiringDept_" + std::to_string(dept));
    // A fresh set for each department, so two departments may share a picture but two people in
    // one may not.
    std::set<std::string> portraits;
    for (EmployeeDisplayButton* entry : tab.EntriesOf(dept)) {
      const std::string where = entry->gameObject()->name;
      const std::string role = DrawnText(engine(), *entry->empTypeTxt);
      EXPECT_NE(role, "") << where;
      EXPECT_FALSE(RunsWordsTogether(role)) << where << ": " << role;
      const std::string picture = entry->displayImg->sprite;
      // The sprite is a path under the read-only data folder, so a picture that is named but
      // absent from the disk is caught here.
      EXPECT_TRUE(engine::files::Exists(engine::Paths::ReadOnlyDataPath() + "/" + picture)) << where << ": " << picture;
      portraits.insert(picture);
    }
    // A set drops repeats: three people with two pictures between them give 2 against 3.
    EXPECT_EQ(portraits.size(), tab.EntriesOf(dept).size()) << "department " << dept << ": one face per person";
  }
}

TEST_F(DrawnLabelsTest, ALockedEntryNamesTheLevelThatUnlocksIt) {
  // One level short of the 3 that the department asks for.
  StartPastTheTutorial(2);
  OpenOfficeComputer();
  for (const char* name : {"Tab_Management", "MgmtTab_Hiring", "HiringDept_2"}) TouchUi(name);
  EXPECT_EQ(Drawn("HireEntry_2_0/LockLevel"), "Unlocks At Level 3");
  EXPECT_EQ(Drawn("HireEntry_2_0/Lock/Text"), "LOCKED");
}

TEST_F(DrawnLabelsTest, TheAtmRefillShowsItsAmount) {
  StartPastTheTutorial();
  Place("bank_machines_atm_basic", {-12.5f, 0, -2.0f}, 90);
  // The refill button is touched only after the player stands at the machine and has looked at it
  // for some frames.
  Run("walk-to AtmMachine 90\nlook-at AtmMachine\nframes 5");
  TouchUi("RefillAtmButton");
  EXPECT_EQ(Drawn(Ui().atmRefill.RefillText), "0");
  TouchUi("AtmPlus");
  // One press of the plus button adds 100 to the amount, which starts at 0.
  EXPECT_EQ(Drawn(Ui().atmRefill.RefillText), "100");
}

TEST_F(DrawnLabelsTest, TheHoverboardOfferSaysWhatItCosts) {
  StartGame();
  // The player is put beside the board directly, since the offer is what is tested and not the
  // walk.
  MovePlayerTo({-8, 0, -14});
  Run("look-at HoverBoard\nframes 2");
  EXPECT_EQ(Drawn(Ui().vehicles.vehicleOfferText), "Hoverboard: ride for 0.5 days, 2 videos to unlock");
}

TEST_F(DrawnLabelsTest, TheHireByVideoCardShowsWhoForHowLongAndHowManyVideos) {
  StartPastTheTutorial();
  // The staff checks run first; the assertions after them make sure there is a cleaner standing in
  // the scene to tap.
  RunStaffLevelChecks();
  EmployeeRV* rv = CleanerManager::instance->cleanerRV[0].get();
  ASSERT_TRUE(rv && rv->gameObject()->activeInHierarchy());
  // An empty answer means the tap went through; anything else is printed as the reason.
  ASSERT_EQ(Tap(rv->gameObject()->name), "");
  const HiringRVPanel& card = *HiringRVPanel::instance;
  EXPECT_EQ(Drawn(card.headingText), "Hire A Cleaner");
  // The hours themselves are left open: the label only has to carry a time on the full hour.
  EXPECT_NE(Drawn(card.dutyText).find(":00h"), std::string::npos) << Drawn(card.dutyText);
  EXPECT_EQ(Drawn(card.videosText), "3");
}

}  // namespace
