// OperationOfficerManager: the operations officer role's manager (hire placeholders and their level lock).
#pragma once
#include "staff/staff_role_manager.h"

namespace game {

class OperationOfficerManager : public StaffRoleManager<OperationOfficerManager> {
 public:
  void EnableAllCashierUponRequiredLevelReached() { EnableUponRequiredLevelReached(); }
};

}  // namespace game
