// TellerManager: the teller role's manager: its hired staff, hire placeholders and their level check.
#pragma once
#include "staff/staff_role_manager.h"

namespace game {

class TellerManager : public CounterRoleManager<TellerManager> {
 public:
  TellerManager()
      : CounterRoleManager({EmployeeType::Teller, 3, true, "cashierStaff", "cashierRV", "cashierRequiredLevel"}) {}
};

}  // namespace game
