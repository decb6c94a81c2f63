// TellerManager: the teller role's manager (hire placeholders and their level lock).
#pragma once
#include "staff/staff_role_manager.h"

namespace game {

class TellerManager : public StaffRoleManager<TellerManager> {
 public:
  void EnableAllCashierUponRequiredLevelReached() { EnableUponRequiredLevelReached(); }
};

}  // namespace game
