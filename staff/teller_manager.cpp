// Registration of the teller role's manager.
#include "staff/teller_manager.h"

#include "engine/core/component_registry.h"

REGISTER_COMPONENT(TellerManager);
