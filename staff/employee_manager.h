// EmployeeManager: the staff registry; loads the staff record at start-up and saves it.
#pragma once
#include <optional>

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
  // Departments and their work places are authored with the staff; with none, nothing changes.
  void SetDeptWorkPlaceLockState(EmployeeType deptType, int workPlaceIndex, bool isUnlocked);
};

}  // namespace game
