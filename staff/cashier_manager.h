// CashierManager: the cashier officer role's manager: its hired staff, hire placeholders and their level check.
#pragma once
#include "staff/staff_role_manager.h"

namespace game {

class CashierManager : public CounterRoleManager<CashierManager> {
 public:
  CashierManager()
      : CounterRoleManager({EmployeeType::CashierOfficer, 2, true, "cashierStaff", "cashierRV", "cashierRequiredLevel"}) {}
};

}  // namespace game
