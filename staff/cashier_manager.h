// CashierManager: the cashier officer role's manager (hire placeholders and their level lock).
#pragma once
#include "staff/staff_role_manager.h"

namespace game {

class CashierManager : public StaffRoleManager<CashierManager> {
 public:
  void EnableAllCashierUponRequiredLevelReached() { EnableUponRequiredLevelReached(); }
};

}  // namespace game
