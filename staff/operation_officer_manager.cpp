// The operations officer role's manager, registered for scene files.
#include "staff/operation_officer_manager.h"

#include "engine/core/component_registry.h"

namespace game {
REGISTER_COMPONENT(OperationOfficerManager);
}  // namespace game
