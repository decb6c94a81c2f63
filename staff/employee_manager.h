// EmployeeManager: the staff registry; loads the staff record at start-up and saves it.
#pragma once
#include <optional>
#include <set>
#include <utility>

#include "engine/core/behaviour.h"
#include "staff/emplayees_save_data.h"
#include "staff/employee_type.h"

namespace game {

class EmployeeManager : public engine::Behaviour {
 public:
  static EmployeeManager* Instance;

  std::optional<EmplayeesSaveData> saveData;
  bool isDataInitialized = false;

  void Awake() override;
  void OnDestroy() override;

  // Start-up routine: loads the record and registers the save action. Re-creating the saved
  // employees comes with the staff themselves; until then their records are kept unchanged.
  engine::Routine InitializeEmployeeData();
  void LoadData();
  bool SaveData();
  // Unlocks or locks one work place of a role's department. The departments' objects are authored
  // with the staff; until they join the scene the states are kept here for them.
  void SetDeptWorkPlaceLockState(EmployeeType deptType, int workPlaceIndex, bool isUnlocked);
  bool IsDeptWorkPlaceUnlocked(EmployeeType deptType, int workPlaceIndex) const {
    return unlockedWorkPlaces_.count({deptType, workPlaceIndex}) > 0;
  }

 private:
  std::set<std::pair<EmployeeType, int>> unlockedWorkPlaces_;
};

}  // namespace game
