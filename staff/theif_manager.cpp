// Setting up the robbery (thief) state.
#include "staff/theif_manager.h"

#include "engine/core/component_registry.h"
#include "engine/core/fields.h"
#include "engine/core/singleton.h"

namespace game {

TheifManager* TheifManager::instance = nullptr;
REGISTER_COMPONENT(TheifManager);

void TheifManager::ReadFields(engine::FieldReader& f) { f("initialRobberyInterval", initialRobberyInterval); }

void TheifManager::Awake() { engine::TakeNewestInstance(instance, this); }
void TheifManager::OnDestroy() { engine::ReleaseInstance(instance, this); }

void TheifManager::InitilizeTheifManager() {
  robberyCountdown = initialRobberyInterval;
  robberyTimer = 0;
  isInitialized = true;
}

}  // namespace game
