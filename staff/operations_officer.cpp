// The locker counter's clerk: its role manager.
#include "staff/operations_officer.h"

#include "engine/core/component_registry.h"
#include "staff/operation_officer_manager.h"

namespace game {

REGISTER_COMPONENT(OperationsOfficer);

StaffRoleManagerBase* OperationsOfficer::RoleManager() const { return OperationOfficerManager::instance; }

}  // namespace game
