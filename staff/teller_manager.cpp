// Registration of the teller role's manager.
#include "staff/teller_manager.h"

#include "engine/core/component_registry.h"

namespace game {

REGISTER_COMPONENT(TellerManager);

}  // namespace game
