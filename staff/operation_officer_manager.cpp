// Registration of the operations officer role's manager.
#include "staff/operation_officer_manager.h"

#include "engine/core/component_registry.h"

REGISTER_COMPONENT(OperationOfficerManager);
