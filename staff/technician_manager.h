// TechnicianManager: the technician role's manager: its staff, hire placeholders, level check and
// the damaged ID scanners waiting for repair.
#pragma once
#include "staff/staff_role_manager.h"

namespace game {

class CardMachine;

class TechnicianManager : public StaffRoleManager<TechnicianManager> {
 public:
  TechnicianManager()
      : StaffRoleManager(
            {EmployeeType::Technician, 6, false, "technicianStaff", "technicianRV", "technicianRequiredLevel"}) {}
  std::vector<engine::Ref<Employee>>& technicianStaff = staff;
  std::vector<engine::Ref<EmployeeRV>>& technicianRV = placeholders;
  int& technicianRequiredLevel = requiredLevel;
  int& totaltechnicianSpawned = totalSpawned;
  // A scanner adds itself when it breaks or loads damaged and leaves when repaired; a technician
  // takes its job from the front.
  std::vector<engine::Ref<CardMachine>> brokenScanners;

  void DisableTechnicianRV(int _id) { HidePlaceholder(_id); }
  void EnableTechnicianRV(int _id) { ShowPlaceholder(_id); }
  void EnableAllTechnicianUponRequiredLevelReached() { EnableUponRequiredLevelReached(); }
  std::vector<int> GetOccopiedTechnicianWorkPlaces(int _deptId) const { return GetOccupiedWorkPlaces(_deptId); }
  void EnableTechniciansAtStart() { ShowAllWhenNoneHired(); }
  void DisableDisableTechnicianAtWorkPlace(int id) { HidePlaceholder(id); }
  void EnableDisableTechnicianAtWorkPlace(int id) { ShowPlaceholder(id); }
  void DisableRVTechnician(int _workPlace) {
    if (_workPlace != -1) HidePlaceholder(_workPlace);
  }
  void EnableTechnicianRV() { StartTimedDisplay(); }
  bool CanEnableTechnician(int id) const { return CanEnable(id); }
};

}  // namespace game
