// StaffSceneTest: the real game scene with a bought, open bank and the staff registry at hand.
#pragma once
#include <string>

#include "core/game_controller.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "staff/employee.h"
#include "staff/employee_manager.h"
#include "support/visitor_scene_test.h"
#include "ui/game_tutorial_manager.h"

namespace testing_support {

class StaffSceneTest : public VisitorSceneTest {
 protected:
  game::EmployeeManager& Staff() { return *game::EmployeeManager::Instance; }
  // A bought bank, open, tutorial done, the player well past every staff level.
  void StartOpenBank(int level = 10) {
    StartGame();
    BuyBank();
    game::GameController::instance->gameData->bankOpenStatus = true;
    game::GameTutorialManager::instance->isTutorialComplete = true;
    Player().playerLevel = level;
  }
  // Hires person 0 of a department onto an unlocked place, as both ways of hiring end.
  game::Employee* Hire(int dept, int place = 0, float days = 1) {
    Staff().WorkPlace(dept, place)->isUnlocked = true;
    return Staff().SpawnNewEmployee(dept, 0, place, days);
  }
  // Presses a button on screen by its object's name, as a tap would.
  void Press(const std::string& name) {
    engine::GameObject* object = engine().Find(name);
    ASSERT_NE(object, nullptr) << name << " is not on screen";
    ASSERT_TRUE(FingerPress(*object)) << name;
  }
  // The office computer's hiring tab showing one department.
  void OpenHiringTab(int dept) {
    Hud().officeComputer.OnPressPC();
    Press("Tab_Management");
    Press("MgmtTab_Hiring");
    Press("HiringDept_" + std::to_string(dept));
  }
  bool StepUntilState(game::Employee* e, game::Employeestate s, double seconds = 60) {
    return StepUntil([&] { return e->employeestate == s; }, static_cast<int>(seconds * 60));
  }
};

}  // namespace testing_support
