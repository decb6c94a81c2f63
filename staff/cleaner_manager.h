// CleanerManager: the cleaner role's manager (hire placeholders and their level lock).
#pragma once
#include "staff/staff_role_manager.h"

namespace game {

class CleanerManager : public StaffRoleManager<CleanerManager> {
 public:
  // Cleaners at work in the bank; while any is, the player leaves bank trash to them.
  int totalCleanerSpawned = 0;
  void EnableAllCleanersUponRequiredLevelReached() { EnableUponRequiredLevelReached(); }
};

}  // namespace game
