// The withdrawal counter's clerk: its role manager.
#include "staff/teller.h"

#include "engine/core/component_registry.h"
#include "staff/teller_manager.h"

namespace game {

REGISTER_COMPONENT(Teller);

StaffRoleManagerBase* Teller::RoleManager() const { return TellerManager::instance; }

}  // namespace game
