// Charactercontroller: registered so the player rig can author it.
#include "premises/charactercontroller.h"

#include "engine/core/component_registry.h"

namespace game {
REGISTER_COMPONENT(Charactercontroller);
}  // namespace game
