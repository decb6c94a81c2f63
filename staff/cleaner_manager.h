// CleanerManager: the cleaner role's manager: its hired staff, hire placeholders and their level check.
#pragma once
#include "staff/staff_role_manager.h"

namespace game {

class CleanerManager : public StaffRoleManager<CleanerManager> {
 public:
  CleanerManager()
      : StaffRoleManager({EmployeeType::Cleaner, 5, false, "cleaningStaff", "cleanerRV", "cleanerRequiredLevel"}) {}
  std::vector<engine::Ref<Employee>>& cleaningStaff = staff;
  std::vector<engine::Ref<EmployeeRV>>& cleanerRV = placeholders;
  int& cleanerRequiredLevel = requiredLevel;
  // Cleaners at work in the bank; while any is, the player leaves bank trash to them.
  int& totalCleanerSpawned = totalSpawned;

  void DisableCleanerRV(int _id) { HidePlaceholder(_id); }
  void EnableCleanerRV(int _id) { ShowPlaceholder(_id); }
  void EnableAllCleanersUponRequiredLevelReached() { EnableUponRequiredLevelReached(); }
  std::vector<int> GetOccopiedCleanerWorkPlaces(int _deptId) const { return GetOccupiedWorkPlaces(_deptId); }
  void EnableCleanersAtStart() { ShowAllWhenNoneHired(); }
  void DisableDisableCleanerAtWorkPlace(int id) { HidePlaceholder(id); }
  void EnableDisableCleanerAtWorkPlace(int id) { ShowPlaceholder(id); }
  void DisableRVCleaner(int _workPlace) {
    if (_workPlace != -1) HidePlaceholder(_workPlace);
  }
  void EnableClanersRV() { StartTimedDisplay(); }
  bool CanEnableCleaner(int id) const { return CanEnable(id); }
};

}  // namespace game
