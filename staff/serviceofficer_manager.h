// ServiceofficerManager: the service officer role's manager (hire placeholders and their level lock).
#pragma once
#include "staff/staff_role_manager.h"

namespace game {

class ServiceofficerManager : public StaffRoleManager<ServiceofficerManager> {
 public:
  void EnableAllCashierUponRequiredLevelReached() { EnableUponRequiredLevelReached(); }
};

}  // namespace game
