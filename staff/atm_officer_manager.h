// ATMOfficerManager: the ATM officer role's manager (hire placeholders and their level lock).
#pragma once
#include "staff/staff_role_manager.h"

namespace game {

class ATMOfficerManager : public StaffRoleManager<ATMOfficerManager> {
 public:
  void EnableAllATMOfficerUponRequiredLevelReached() { EnableUponRequiredLevelReached(); }
};

}  // namespace game
