// Loading and saving the staff record.
#include "staff/employee_manager.h"

#include "core/record_saving.h"
#include "engine/core/component_registry.h"
#include "engine/core/singleton.h"

namespace game {

EmployeeManager* EmployeeManager::Instance = nullptr;
REGISTER_COMPONENT(EmployeeManager);

namespace {
constexpr const char* kKey = "EmployeesData";
}

void EmployeeManager::Awake() { engine::TakeNewestInstance(Instance, this); }
void EmployeeManager::OnDestroy() { engine::ReleaseInstance(Instance, this); }

void EmployeeManager::LoadData() { saveData = LoadRecordOrNew<EmplayeesSaveData>(kKey); }

engine::Routine EmployeeManager::InitializeEmployeeData() {
  LoadData();
  co_await engine::NextFrame{};
  isDataInitialized = true;
  RegisterSaveAction([this] { return SaveData(); });
}

bool EmployeeManager::SaveData() { return SaveRecordOnceLoaded(isDataInitialized, saveData, kKey); }

void EmployeeManager::SetDeptWorkPlaceLockState(EmployeeType deptType, int workPlaceIndex, bool isUnlocked) {
  if (isUnlocked)
    unlockedWorkPlaces_.insert({deptType, workPlaceIndex});
  else
    unlockedWorkPlaces_.erase({deptType, workPlaceIndex});
}

}  // namespace game
