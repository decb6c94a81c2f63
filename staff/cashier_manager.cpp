// The cashier officer role's manager, registered for scene files.
#include "staff/cashier_manager.h"

#include "engine/core/component_registry.h"

namespace game {
REGISTER_COMPONENT(CashierManager);
}  // namespace game
