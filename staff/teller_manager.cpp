// The teller role's manager, registered for scene files.
#include "staff/teller_manager.h"

#include "engine/core/component_registry.h"

namespace game {
REGISTER_COMPONENT(TellerManager);
}  // namespace game
