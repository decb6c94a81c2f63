// The role managers' shared work: placeholders, the level check and the registration protocol.
#include "staff/staff_role_manager.h"

#include <algorithm>

#include "bank/bank_manager.h"
#include "core/player_data_manager.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "staff/employee.h"
#include "staff/employee_manager.h"
#include "staff/employee_rv.h"

namespace game {

namespace {
// Keeps a staff role's hire placeholders in step with the work places its employees hold. Register
// hides the placeholder of the new employee's place and Unregister shows it again, while
// EnableUponRequiredLevelReached sets them afresh from EmployeeManager's list. The timed display
// is a separate route that shows placeholders only while nobody is hired. A missing player record
// counts as level 0.
int PlayerLevel() {
  const PlayerDataManager* p = PlayerDataManager::instance;
  return p && p->playerData ? p->playerData->playerLevel : 0;
}
}  // namespace

void StaffRoleManagerBase::ReadFields(engine::FieldReader& f) {
  // The field names come from the role's traits: the service officer's manager reads cashierRV
  // into placeholders and cashierRequiredLevel into requiredLevel.
  f(traits_.rvField, placeholders)(traits_.levelField, requiredLevel);
}

void StaffRoleManagerBase::HidePlaceholder(int id) {
  if (id >= 0 && id < static_cast<int>(placeholders.size()) && placeholders[static_cast<size_t>(id)])
    placeholders[static_cast<size_t>(id)]->gameObject()->SetActive(false);
}

void StaffRoleManagerBase::ShowPlaceholder(int id) {
  if (id >= 0 && id < static_cast<int>(placeholders.size()) && placeholders[static_cast<size_t>(id)])
    placeholders[static_cast<size_t>(id)]->gameObject()->SetActive(true);
}

bool StaffRoleManagerBase::IsPlaceholderShown(int id) const {
  return id >= 0 && id < static_cast<int>(placeholders.size()) && placeholders[static_cast<size_t>(id)] &&
         placeholders[static_cast<size_t>(id)]->gameObject()->activeSelf();
}

void StaffRoleManagerBase::EnableUponRequiredLevelReached() {
  if (traits_.needsCounterReady) {
    const BankManager* bank = BankManager::instance;
    // A missing bank or missing saved data counts as not ready, and then nothing is shown or
    // unlocked.
    if (!bank || !bank->bankSaveableData || !bank->bankSaveableData->CounterReadyForOpOfficer) return;
  }
  if (PlayerLevel() < requiredLevel) return;
  for (int i = 0; i < static_cast<int>(placeholders.size()); ++i) {
    ShowPlaceholder(i);
    if (EmployeeManager::Instance) EmployeeManager::Instance->SetDeptWorkPlaceLockState(traits_.type, i, true);
  }
  // Comes after the loop, which has just shown the held places as well.
  for (int place : GetOccupiedWorkPlaces(traits_.deptIndex)) HidePlaceholder(place);
}

std::vector<int> StaffRoleManagerBase::GetOccupiedWorkPlaces(int deptId) const {
  std::vector<int> out;
  if (!EmployeeManager::Instance) return out;
  for (const auto& e : EmployeeManager::Instance->spawnedEmployees)
    if (e && e->departmentId == deptId && e->savableData) out.push_back(e->savableData->workPointIndex);
  return out;
}

void StaffRoleManagerBase::ShowAllWhenNoneHired() {
  if (totalSpawned != 0) return;
  for (int i = 0; i < static_cast<int>(placeholders.size()); ++i) ShowPlaceholder(i);
}

void StaffRoleManagerBase::StartTimedDisplay() { StartRoutine(TimedDisplay()); }

engine::Routine StaffRoleManagerBase::TimedDisplay() {
  co_await engine::Wait{1};
  if (placeholders.empty() || !placeholders.front()) co_return;
  // The level is read after the wait, so a player record loaded within that second still counts.
  if (PlayerLevel() >= placeholders.front()->Person().unlockLevel) ShowAllWhenNoneHired();
}

bool StaffRoleManagerBase::CanEnable(int id) const {
  // Compares employee ids, not work places.
  return std::none_of(staff.begin(), staff.end(), [&](const engine::Ref<Employee>& e) { return e && e->employeeId == id; });
}

void StaffRoleManagerBase::Register(Employee* employee) {
  if (!employee) return;
  staff.push_back(employee);
  ++totalSpawned;
  // The place comes from savableData, so it must be set before registering or the placeholder
  // stays up.
  if (employee->savableData) HidePlaceholder(employee->savableData->workPointIndex);
}

void StaffRoleManagerBase::Unregister(Employee* employee) {
  if (!employee) return;
  const auto before = staff.size();
  std::erase_if(staff, [&](const engine::Ref<Employee>& e) { return !e || e.get() == employee; });
  if (staff.size() != before) totalSpawned = std::max(0, totalSpawned - 1);
  // Needs savableData still attached; without it the placeholder of the freed place is not shown
  // here.
  if (employee->savableData) ShowPlaceholder(employee->savableData->workPointIndex);
}

}  // namespace game
