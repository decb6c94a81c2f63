// The deposit counter's clerk: its role manager.
#include "staff/cashier_officer.h"

#include "engine/core/component_registry.h"
#include "staff/cashier_manager.h"

namespace game {

REGISTER_COMPONENT(CashierOfficer);

StaffRoleManagerBase* CashierOfficer::RoleManager() const { return CashierManager::instance; }

}  // namespace game
