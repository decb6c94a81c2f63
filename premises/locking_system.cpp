// LockingSystem's hover line and tap.
#include "premises/locking_system.h"

#include "engine/core/component_registry.h"

namespace game {

REGISTER_COMPONENT(LockingSystem);

void LockingSystem::OnHoverItems() {}

void LockingSystem::OnInteract() {}

}  // namespace game
