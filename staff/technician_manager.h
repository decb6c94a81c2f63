// TechnicianManager: the technician role's manager (hire placeholders and their level lock).
#pragma once
#include "staff/staff_role_manager.h"

namespace game {

class TechnicianManager : public StaffRoleManager<TechnicianManager> {
 public:
  void EnableAllTechnicianUponRequiredLevelReached() { EnableUponRequiredLevelReached(); }
};

}  // namespace game
