// Registration of the ATM officer role's manager.
#include "staff/atm_officer_manager.h"

#include "engine/core/component_registry.h"

REGISTER_COMPONENT(ATMOfficerManager);
