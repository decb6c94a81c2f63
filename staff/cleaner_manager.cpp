// Registration of the cleaner role's manager.
#include "staff/cleaner_manager.h"

#include "engine/core/component_registry.h"

namespace game {

REGISTER_COMPONENT(CleanerManager);

}  // namespace game
