// ServiceofficerManager: the service officer role's manager: its hired staff, hire placeholders and their level check.
#pragma once
#include "staff/staff_role_manager.h"

namespace game {

class ServiceofficerManager : public CounterRoleManager<ServiceofficerManager> {
 public:
  ServiceofficerManager()
      : CounterRoleManager({EmployeeType::ServiceOfficer, 0, true, "cashierStaff", "cashierRV", "cashierRequiredLevel"}) {}
};

}  // namespace game
