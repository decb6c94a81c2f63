// The guards' hire placeholders.
#include "staff/security_guard_manager.h"

#include "engine/core/component_registry.h"
#include "engine/core/singleton.h"

namespace game {

SecurityGuardManager* SecurityGuardManager::instance = nullptr;
REGISTER_COMPONENT(SecurityGuardManager);

void SecurityGuardManager::Awake() { engine::TakeNewestInstance(instance, this); }
void SecurityGuardManager::OnDestroy() { engine::ReleaseInstance(instance, this); }

void SecurityGuardManager::EnableSecurityGuardsRV() { StartRoutine(ShowPlaceholdersWhenUnlocked()); }

engine::Routine SecurityGuardManager::ShowPlaceholdersWhenUnlocked() {
  co_await engine::Wait{1};
  // The placeholders are authored with the guards; with none there is nothing to show.
}

}  // namespace game
