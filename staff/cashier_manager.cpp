// Registration of the cashier officer role's manager.
#include "staff/cashier_manager.h"

#include "engine/core/component_registry.h"

namespace game {

REGISTER_COMPONENT(CashierManager);

}  // namespace game
