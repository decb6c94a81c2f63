// StaffRoleManager: what every staff role's manager shares: its hired staff, its hire placeholders
// (placeholder i stands on work place i), the level check that shows them and unlocks the places,
// and the registration protocol the role's employees follow.
#pragma once
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/singleton.h"
#include "staff/employee_type.h"

namespace game {

class Employee;
class EmployeeRV;

struct StaffRoleTraits {
  EmployeeType type;
  int deptIndex;            // the department the manager asks about
  bool needsCounterReady;   // counter roles wait for the bank's locker tutorial
  const char* staffField;
  const char* rvField;
  const char* levelField;
};

class StaffRoleManagerBase : public engine::Behaviour {
 public:
  explicit StaffRoleManagerBase(StaffRoleTraits traits) : traits_(traits) {}

  std::vector<engine::Ref<Employee>> staff;
  std::vector<engine::Ref<EmployeeRV>> placeholders;
  int requiredLevel = 1;  // authored
  int totalSpawned = 0;

  void ReadFields(engine::FieldReader& f) override;

  const StaffRoleTraits& traits() const { return traits_; }
  void HidePlaceholder(int id);
  void ShowPlaceholder(int id);
  // Shows every placeholder, unlocks every place and hides those of held places, once the level
  // (and for counter roles the bank's readiness) allows; running it again changes nothing.
  void EnableUponRequiredLevelReached();
  std::vector<int> GetOccupiedWorkPlaces(int deptId) const;
  void ShowAllWhenNoneHired();
  void StartTimedDisplay();
  bool CanEnable(int id) const;
  void Register(Employee* employee);
  void Unregister(Employee* employee);
  bool IsPlaceholderShown(int id) const;

 private:
  engine::Routine TimedDisplay();
  StaffRoleTraits traits_;
};

template <class Role>
class StaffRoleManager : public StaffRoleManagerBase {
 public:
  static inline Role* instance = nullptr;
  using StaffRoleManagerBase::StaffRoleManagerBase;
  void Awake() override { engine::KeepFirstInstance(instance, static_cast<Role*>(this)); }
  void OnDestroy() override { engine::ReleaseInstance(instance, static_cast<const Role*>(this)); }
};

// The four counter roles' managers share the cashier officer's names.
template <class Role>
class CounterRoleManager : public StaffRoleManager<Role> {
 public:
  using StaffRoleManager<Role>::StaffRoleManager;
  std::vector<engine::Ref<Employee>>& cashierStaff = this->staff;
  std::vector<engine::Ref<EmployeeRV>>& cashierRV = this->placeholders;
  int& cashierRequiredLevel = this->requiredLevel;
  int& totalCashierSpawned = this->totalSpawned;

  void DisableCashierRV(int _id) { this->HidePlaceholder(_id); }
  void EnableCashierRV(int _id) { this->ShowPlaceholder(_id); }
  void EnableAllCashierUponRequiredLevelReached() { this->EnableUponRequiredLevelReached(); }
  std::vector<int> GetOccopiedCashierWorkPlaces(int _deptId) const { return this->GetOccupiedWorkPlaces(_deptId); }
  void EnableCashierAtStart() { this->ShowAllWhenNoneHired(); }
  void DisableDisableCashierAtWorkPlace(int _cleanerWorkPlaceId) { this->HidePlaceholder(_cleanerWorkPlaceId); }
  void EnableDisableCashierAtWorkPlace(int _cleanerWorkPlaceId) { this->ShowPlaceholder(_cleanerWorkPlaceId); }
  void DisableRVCashier(int _workPlace) {
    if (_workPlace != -1) this->HidePlaceholder(_workPlace);
  }
  void EnableCashierRV() { this->StartTimedDisplay(); }
  bool CanEnableCashier(int id) const { return this->CanEnable(id); }
};

}  // namespace game
