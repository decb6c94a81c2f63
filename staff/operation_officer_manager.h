// OperationOfficerManager: the operations officer role's manager: its hired staff, hire placeholders and their level check.
#pragma once
#include "staff/staff_role_manager.h"

namespace game {

class OperationOfficerManager : public CounterRoleManager<OperationOfficerManager> {
 public:
  OperationOfficerManager()
      : CounterRoleManager({EmployeeType::OperationsOfficer, 4, true, "cashierStaff", "cashierRV", "cashierRequiredLevel"}) {}
};

}  // namespace game
