// Registration of the service officer role's manager.
#include "staff/serviceofficer_manager.h"

#include "engine/core/component_registry.h"

namespace game {

REGISTER_COMPONENT(ServiceofficerManager);

}  // namespace game
