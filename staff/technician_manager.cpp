// Registration of the technician role's manager.
#include "staff/technician_manager.h"

#include "engine/core/component_registry.h"

namespace game {

REGISTER_COMPONENT(TechnicianManager);

}  // namespace game
