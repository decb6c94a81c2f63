// CleanerManager: the cleaner role's manager (hire placeholders and their level lock).
#pragma once
#include "staff/staff_role_manager.h"

namespace game {

class CleanerManager : public StaffRoleManager<CleanerManager> {
 public:
  void EnableAllCleanersUponRequiredLevelReached() { EnableUponRequiredLevelReached(); }
};

}  // namespace game
