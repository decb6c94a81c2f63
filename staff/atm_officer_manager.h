// ATMOfficerManager: the ATM officer role's manager: its hired staff, hire placeholders and their level check.
#pragma once
#include "staff/staff_role_manager.h"

namespace game {

// Gives the shared StaffRoleManager this role's setup and offers its data and operations under
// role-specific names. The reference members are second names for the base's own fields, so a
// change through either name shows in both, and the methods forward to the base.
class ATMOfficerManager : public StaffRoleManager<ATMOfficerManager> {
 public:
  ATMOfficerManager()
      : StaffRoleManager(
            {EmployeeType::ATMOfficer, 7, false, "atmofficerStaff", "atmofficerRV", "atmofficerRequiredLevel"}) {}
  std::vector<engine::Ref<Employee>>& atmofficerStaff = staff;
  std::vector<engine::Ref<EmployeeRV>>& atmofficerRV = placeholders;
  int& atmofficerRequiredLevel = requiredLevel;
  int& totalatmofficersSpawned = totalSpawned;

  void DisableAtmOfficerRV(int _id) { HidePlaceholder(_id); }
  void EnableAtmOfficerRV(int _id) { ShowPlaceholder(_id); }
  void EnableAllATMOfficerUponRequiredLevelReached() { EnableUponRequiredLevelReached(); }
  std::vector<int> GetOccopiedATMOfficerWorkPlaces(int _deptId) const { return GetOccupiedWorkPlaces(_deptId); }
  void EnableATMOfficersAtStart() { ShowAllWhenNoneHired(); }
  void DisableATMOfficerAtWorkPlace(int id) { HidePlaceholder(id); }
  void EnableATMOfficerAtWorkPlace(int id) { ShowPlaceholder(id); }
  // An index of -1 means no work place and is ignored; the other hide methods forward any id
  // unchecked.
  void DisableRVATMOfficer(int _workPlace) {
    if (_workPlace != -1) HidePlaceholder(_workPlace);
  }
  // Unlike the overload with an id, this starts the timed display.
  void EnableAtmOfficerRV() { StartTimedDisplay(); }
  bool CanEnableTechnician(int id) const { return CanEnable(id); }
};

}  // namespace game
