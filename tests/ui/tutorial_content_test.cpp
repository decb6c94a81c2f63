// The authored tutorial walked against the game: every step is one something can complete, every
// fixed area sits at its position, and every target names an object of the game scene.
#include <gtest/gtest.h>

#include <charconv>
#include <iostream>
#include <map>
#include <set>

#include "core/game_manager.h"
#include "core/item_data.h"
#include "support/game_scene_test.h"
#include "ui/game_tutorial_manager.h"
#include "ui/tutorial_ids.h"

using namespace game;
using testing_support::GameSceneTest;

namespace {

// The reports the game makes: area ("" for the area on display), task, step.
struct Report {
  std::string area, task, step;
};
// IsReportable compares task and step ids with these rows as exact strings, so an odd spelling
// such as "New_Acoount" has to stay the same here as in the authored content. A row with an empty
// area matches in whatever area the step belongs to; one with "Bank" matches in that area alone.
// Row order has no effect, because the first match returns true and nothing else is read from the
// row.
const std::vector<Report> kReports = {
    {"", "Control_T0", "Controls_T0_Swipe"},
    {"", "Control_T0", "Controls_T0_Move"},
    {"", "Bank_Panel", "Welcome_Bank"},
    {"Bank", "Bank_Purchase", "BS_Purchase"},
    {"Bank", "B1_TrashPick", "B1_Trash_S1"},
    {"Bank", "B1_TrashPick", "B1_Trash_S2"},
    {"Bank", "B1_DustRemove", "B1_Dust_S2"},
    {"Open_Bank", "B1_OpenBank", "BankToggle"},
    {"Serve_BankCustomer", "Bank_Customer", "Customer_Reach"},
    {"Serve_BankCustomer", "Bank_Customer", "Bank_Reception_Mode"},
    {"Serve_BankCustomer", "Bank_Customer", "Press_Confirmid"},
    {"Serve_BankCustomer", "Bank_Customer", "Press_Confirm"},
    {"Serve_AtmCustomer", "Atm_Customer", "Atm_Customer_Reach"},
    {"Serve_AtmCustomer", "Atm_Customer", "Atm_Customer_Gone"},
    {"Serve_AtmCustomer", "Atm_Customer", "Goto_AtmMachine_"},
    {"Serve_AtmCustomer", "Atm_Customer", "Atm_Filling_Panel"},
    {"Open_New_Accounts", "New_Acoount", "Ten_new_AccountOpen"},
    {"Unlock_DepositCounter", "DCounter_Unlock", "Deposit_Counter_Unlock"},
    {"Serve_DepositCustomer", "Deposit_Customer", "DepositCustomer_Reach"},
    {"Serve_DepositCustomer", "Deposit_Customer", "DepositCounter_Mode"},
    {"Serve_DepositCustomer", "Deposit_Customer", "Press_Confirmid_Deposit"},
    {"Serve_DepositCustomer", "Deposit_Customer", "Press_ConfirmDeposit"},
    {"Serve_DepositCustomer", "Deposit_Customer", "Leave_Deposit_Counter"},
    {"Serve_DepositCustomer", "Deposit_Customer", "Press_DepositNotes"},
    {"Serve_DepositCustomer", "Deposit_Customer", "Press_Deposit_CountingMachine"},
    {"Serve_DepositCustomer", "Deposit_Customer", "Pick_Deposit_CashTray"},
    {"Serve_DepositCustomer", "Deposit_Customer", "Place_InLocker"},
    {"Unlock_WithdrawCounter", "WCounter_Unlock", "WithDraw_Counter_Unlock"},
    {"Serve_WithDrawCustomer", "WithDraw_Customer", "WithDrawCustomer_Reach"},
    {"Serve_WithDrawCustomer", "WithDraw_Customer", "Pick_WithDraw_CashTray"},
    {"Serve_WithDrawCustomer", "WithDraw_Customer", "PickMoney_FromSafe"},
    {"Serve_WithDrawCustomer", "WithDraw_Customer", "Place_MoneyBox_OnTable"},
    {"Serve_WithDrawCustomer", "WithDraw_Customer", "Place_MoneyBox_OnTable_Ui"},
    {"Serve_WithDrawCustomer", "WithDraw_Customer", "WithDrawCounter_Mode"},
    {"Serve_WithDrawCustomer", "WithDraw_Customer", "Press_Withdraw_ConfirmID"},
    {"Serve_WithDrawCustomer", "WithDraw_Customer", "Select_Notes"},
    {"Unlock_LockerCounter", "LCounter_Unlock", "Locker_Counter_Unlock"},
    {"Serve_LockerCustomer", "Locker_Customer", "LockerCustomer_Reach"},
    {"Serve_LockerCustomer", "Locker_Customer", "LockerCounter_Mode"},
    {"Serve_LockerCustomer", "Locker_Customer", "Press_Locker_ConfirmID"},
    {"Serve_LockerCustomer", "Locker_Customer", "Press_Locker_Confirm"},
    {"Serve_LockerCustomer", "Locker_Customer", "Leave_Locker_Counter"},
    {"Serve_LockerCustomer", "Locker_Customer", "Pick_BriefCase"},
    {"Serve_LockerCustomer", "Locker_Customer", "Place_BriefCase"},
    {"Serve_LockerCustomer", "Locker_Customer", "Pick_Jewelry"},
    {"Unlock_ManagerRoom", "MRoom_Unlock", "MRoomReach"},
    {"Unlock_ManagerRoom", "MRoom_Unlock", "Reach_Screen"},
    {"Unlock_ManagerRoom", "MRoom_Unlock", "Press_Screen_Account_button"},
    {"Unlock_ManagerRoom", "MRoom_Unlock", "Press_Back_Button"},
    {"Unlock_ManagerRoom", "MRoom_Unlock", "Press_Next_Button"},
    {"Unlock_ManagerRoom", "MRoom_Unlock", "Press_Prev_Button"},
};
// Reports whose ids carry a catalog item key (category name, sub-category id, item id), all of
// area "Bank_Item": task prefix, step prefix.
const std::vector<std::pair<std::string, std::string>> kItemReports = {
    {"B1BoxPick_", "B1Box_"}, {"B1BoxPick_", "B1Open_"}, {"B1Place_", "B1_"}, {"B1Place_", "B1PlaceS_"}};
// Reports with a trash piece or stain id appended, in the area on display.
const std::vector<std::pair<std::string, std::string>> kNumberedReports = {{"B1_TrashPick", "B1_Trash_S_"},
                                                                           {"B1_DustRemove", "B1_Dust_S_"}};
// Action ids the game sends; the store's are a category and sub-category (and a card index).
const std::set<std::string> kActions = {"Cart_Btn",   "Box_Interact", "Box_Open",    "PC_Press",
                                        "Tool_Btn",   "Paint_Brush",  "Brush_Tool",  "Empty_Tool",
                                        "Atm_Btn",    "Atm_Panel_Ok", "Tab_Press_0", "Tab_Press_1",
                                        "Tab_Press_2", "Tab_Press_3", "Tab_Press_4", "Tab_Press_5"};

// Catalog items and scene objects that arrive with content being authored on other branches.
const std::map<std::string, std::string> kPendingItems = {};
// Keyed by the target's full scene path; the value is the text printed after it in brackets. While
// the map is empty, a target path that cannot be found fails the test.
const std::map<std::string, std::string> kPendingTargets = {};

// Giving rfind a start of 0 makes it try the match at the front alone, so a prefix found later in
// the string does not count, and one longer than the string gives false.
bool StartsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

// The parse must end exactly at the end of the string: "12" passes, while "12a" stops at the "a"
// and is refused. The empty string is ruled out first, because there the parse ends where it
// began, which is also the end, and the comparison would hold.
bool IsNumber(const std::string& s) {
  int v = 0;
  return !s.empty() && std::from_chars(s.data(), s.data() + s.size(), v).ptr == s.data() + s.size();
}

// "Bank_3_0" and the like: a category name and whole numbers, as the catalog's items are named.
bool IsItemKey(const std::string& key, size_t numbers) {
  const std::vector<std::string> parts = SplitTutorialId(key);
  // For "Bank_3_0" with numbers = 2 there must be three parts. The size test comes first and
  // guarantees at least one part, so reading parts[0] after it is in range.
  if (parts.size() != numbers + 1 || (parts[0] != "Bank" && parts[0] != "Products")) return false;
  // Starts at 1 to skip the category name. With numbers = 0 the loop does not run, and a bare
  // "Bank" or "Products" is a valid key.
  for (size_t i = 1; i < parts.size(); ++i)
    if (!IsNumber(parts[i])) return false;
  return true;
}

// Tries the ways a step can be completed, from the general ones to the exact id tables, and stops
// at the first that fits. When a step is accepted through a catalog key, that key is added to
// itemKeys as well, so the caller must look the keys up afterwards: acceptance here says that the
// id is well formed, not that the item exists.
bool IsReportable(const AreaTutorials& area, const TutorialTask& task, const TutorialSubTask& step,
                  std::set<std::string>& itemKeys) {
  // Steps that accept a tap on the screen, and those of the info task, need no entry in the tables
  // below.
  if (step.enableScreenTap || task.taskId == "Info_Task") return true;
  if (step.subTaskId == "R1_TaskBar_S0" || step.subTaskId == "R1_TaskBar_S1") return true;
  if (kActions.count(step.actionBtnId)) return true;
  // A store action has one number for a category button's sub-category, as in "Bank_3", or two
  // when a card index follows, as in "Bank_3_0". Both forms are kept for the catalog check.
  if (IsItemKey(step.actionBtnId, 1) || IsItemKey(step.actionBtnId, 2)) {
    itemKeys.insert(step.actionBtnId);
    return true;
  }
  for (const Report& r : kReports)
    if ((r.area.empty() || r.area == area.areadId) && r.task == task.taskId && r.step == step.subTaskId) return true;
  // In task "B1_TrashPick" the step "B1_Trash_S_4" leaves "4" after the prefix and passes.
  // "B1_Trash_S1" lacks the last underscore, so it can pass through kReports alone.
  for (const auto& [taskPrefix, stepPrefix] : kNumberedReports)
    if (task.taskId == taskPrefix && StartsWith(step.subTaskId, stepPrefix) &&
        IsNumber(step.subTaskId.substr(stepPrefix.size())))
      return true;
  // The item reports belong to this one area, so a step elsewhere that has not matched by now has
  // nothing to complete it.
  if (area.areadId != "Bank_Item") return false;
  for (const auto& [taskPrefix, stepPrefix] : kItemReports) {
    // Moves on to the next pair instead of giving up, because each task prefix is listed twice
    // with different step prefixes. Both prefixes are confirmed here, which keeps the substr calls
    // below in range.
    if (!StartsWith(task.taskId, taskPrefix) || !StartsWith(step.subTaskId, stepPrefix)) continue;
    const std::string key = task.taskId.substr(taskPrefix.size());
    // Task and step must carry the same key: "B1BoxPick_Bank_3_0" goes with "B1Box_Bank_3_0", but
    // not with "B1Box_Bank_3_1".
    if (IsItemKey(key, 2) && step.subTaskId.substr(stepPrefix.size()) == key) {
      itemKeys.insert(key);
      return true;
    }
  }
  return false;
}

class TutorialContentTest : public GameSceneTest {};

// Works in two passes. The first walks the areas, checks their steps and gathers the item keys
// they mention; the second resolves those keys against the catalog. The keys are held in a set, so
// an item used by several steps is looked up and reported once.
TEST_F(TutorialContentTest, EveryStepIsOneTheGameReportsAndTheFixedAreasHoldTheirPositions) {
  StartGame();
  const std::vector<AreaTutorials>& areas = GameTutorialManager::instance->tutorialAreas;
  // Has to stop the test on failure, since the checks below index the areas directly, up to
  // position 14.
  ASSERT_GE(areas.size(), 16u);
  const char* fixed[] = {"Open_New_Accounts",      "Unlock_DepositCounter", "Serve_DepositCustomer",
                         "Unlock_WithdrawCounter", "Serve_WithDrawCustomer", "Unlock_LockerCounter",
                         "Serve_LockerCustomer"};
  // The order of the array is what is tested: "Open_New_Accounts" must be at 8 and, six places on,
  // "Serve_LockerCustomer" at 14.
  for (size_t i = 0; i < std::size(fixed); ++i) EXPECT_EQ(areas[8 + i].areadId, fixed[i]) << "position " << 8 + i;
  std::set<std::string> early;
  // For the first eight positions membership is enough; these areas may change places among
  // themselves.
  for (size_t i = 0; i < 8; ++i) early.insert(areas[i].areadId);
  for (const char* id : {"Bank", "Bank_Item", "Open_Bank", "Serve_BankCustomer", "Serve_AtmCustomer"})
    EXPECT_TRUE(early.count(id)) << id << " sits among positions 0 to 7";

  std::set<std::string> areaIds, itemKeys;
  for (const AreaTutorials& area : areas) {
    // insert reports false in its second member when the id was already there, which is how a
    // repeated area name shows up.
    EXPECT_TRUE(areaIds.insert(area.areadId).second) << "two areas named " << area.areadId;
    EXPECT_FALSE(area.tutorialTasks.empty()) << area.areadId;
    for (const TutorialTask& task : area.tutorialTasks)
      for (const TutorialSubTask& step : task.subTasks) {
        // An expectation rather than an assertion, so one run lists the steps that cannot be
        // completed instead of ending at the first.
        EXPECT_TRUE(IsReportable(area, task, step, itemKeys))
            << area.areadId << "/" << task.taskId << "/" << step.subTaskId << ": nothing in the game completes it";
        EXPECT_FALSE(step.taskInstruction.empty()) << step.subTaskId << " has no text";
        for (const std::string* id : {&step.dynamicBtnId, &step.dynamicItemId})
          if (!id->empty()) {
            const std::optional<TutorialTargetId> parsed = ParseTutorialTargetId(*id);
            // Ends the test on a malformed id, because the parsed value is dereferenced on the
            // next line.
            ASSERT_TRUE(parsed) << step.subTaskId << ": malformed " << *id;
            // Drops the kind and the one character that follows it: with kind "Store",
            // "Store_Bank_3" leaves "Bank_3".
            const std::string key = id->substr(parsed->kind.size() + 1);
            // A store target may be a category button alone.
            EXPECT_TRUE((parsed->kind == "Store" && IsItemKey(key, 0)) || IsItemKey(key, 1) || IsItemKey(key, 2)) << *id;
            // A bare category has no sub-category number, and the second pass reads parts[1] from
            // whatever is stored, so such a key must stay out of the set.
            if (!IsItemKey(key, 0)) itemKeys.insert(key);
          }
      }
  }

  // Every item named is in the catalog, or arrives with the catalog's content.
  for (const std::string& key : itemKeys) {
    const std::vector<std::string> parts = SplitTutorialId(key);
    // Keys reach the set after passing IsItemKey, which admits two names, so anything other than
    // "Bank" is "Products" here.
    const CategoryName category = parts[0] == "Bank" ? CategoryName::Bank : CategoryName::Products;
    const int sub = std::stoi(parts[1]);
    bool found = false;
    // Three parts name a single item; two name a sub-category, for which it is enough that the
    // category exists and has that sub-category available.
    if (parts.size() == 3) {
      found = GameManager::instance->GetItem(category, sub, std::stoi(parts[2])) != nullptr;
    } else {
      const auto cat = GameManager::instance->itemCategories.find(category);
      found = cat != GameManager::instance->itemCategories.end() && cat->second.IsSubCategoryAvailable(sub);
    }
    // Pending entries are looked up by item, so a sub-category key borrows its item 0: "Bank_3" is
    // looked up as "Bank_3_0", and one pending entry covers both.
    const std::string itemKey = parts.size() == 3 ? key : key + "_0";
    if (found) continue;
    EXPECT_TRUE(kPendingItems.count(itemKey)) << key << " names no catalog item";
    if (kPendingItems.count(itemKey)) std::cout << "pending catalog item " << key << " (" << kPendingItems.at(itemKey) << ")\n";
  }
}

// Resolves the four scene references of each step against the running scene. A path that is not
// found fails unless it is listed as pending, in which case it is printed at the end; the set
// keeps a target shared by several steps to one line.
TEST_F(TutorialContentTest, EveryTargetNamesAnObjectOfTheGameScene) {
  StartGame();
  std::set<std::string> pending;
  for (const AreaTutorials& area : GameTutorialManager::instance->tutorialAreas)
    for (const TutorialTask& task : area.tutorialTasks)
      for (const TutorialSubTask& step : task.subTasks)
        for (const TutorialSceneRef* ref : {&step.taskTarget, &step.btnToBeCutOut, &step.subTaskUIObject, &step.subTaskObject}) {
          // An empty path means the step does not use that reference, so it is not a missing
          // object.
          if (ref->path.empty() || TutorialSceneRef::FindPath(ref->path)) continue;
          const auto owner = kPendingTargets.find(ref->path);
          EXPECT_NE(owner, kPendingTargets.end()) << step.subTaskId << ": no scene object at " << ref->path;
          if (owner != kPendingTargets.end()) pending.insert(ref->path + " (" + owner->second + ")");
        }
  for (const std::string& p : pending) std::cout << "pending target " << p << "\n";
  // The tutorial's own objects are all there.
  const GameTutorialManager& t = *GameTutorialManager::instance;
  // The pointers are joined in one condition, so a failure says that something is missing but not
  // which object it is.
  EXPECT_TRUE(t.tutorialOverlayPanel && t.overlayTapPanel && t.cutOutObject && t.animHandObj && t.targetPointer &&
              t.targetArrow && t.cutOutObjectParent && t.handAnimDefaultParent && t.overlayInstructionCntnr);
}

}  // namespace
