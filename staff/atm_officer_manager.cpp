// Registration of the ATM officer role's manager.
#include "staff/atm_officer_manager.h"

#include "engine/core/component_registry.h"

namespace game {

REGISTER_COMPONENT(ATMOfficerManager);

}  // namespace game
